#include "shell/configuration_file.h"

#include <optional>

#include "platform/files/dos_files.h"
#include "platform/files/folder_lock.h"

namespace miv {

bool write_configuration(const Settings& settings) {
    const ReplaceLock lock;
    return dos::save_lines_atomic(kConfigurationFile, configuration_lines(settings)).ok();
}

namespace {

// Defaults, then the file's lines; a missing file is replaced by the defaults. Only a file that
// is not there is missing: one that is there but cannot be read keeps the user's settings, and
// writing over it would lose them.
ConfigurationRead read_file(Settings& settings, std::error_code& reason) {
    set_default_settings(settings);
    auto lines = dos::read_lines(kConfigurationFile);
    std::optional<ReplaceLock> lock;
    if (!lines && lines.error() == std::errc::no_such_file_or_directory) {
        // Looked at again under the lock: a file another MIV saved meanwhile is read, never
        // replaced by the defaults.
        lock.emplace();
        lines = dos::read_lines(kConfigurationFile);
    }
    if (lines) {
        read_configuration_lines(settings, *lines);
        return ConfigurationRead::read;
    }
    if (lines.error() != std::errc::no_such_file_or_directory) {
        reason = lines.error();
        return ConfigurationRead::unreadable;
    }
    // The defaults go to a new file, which is read back once; if it cannot be written the
    // defaults stand for this run rather than trying again and again.
    if (dos::save_lines_atomic(kConfigurationFile, configuration_lines(settings))) {
        lines = dos::read_lines(kConfigurationFile);
    }
    if (lines) read_configuration_lines(settings, *lines);
    return ConfigurationRead::missing;
}

}  // namespace

bool save_configuration_changes(Settings& settings) {
    const ReplaceLock lock;
    std::vector<std::string> lines = configuration_lines(settings);
    const std::vector<std::string> ours = lines;
    // A file that cannot be read now is replaced by this run's lines.
    merge_unchanged_lines(kConfigurationFile, lines, settings.file_lines, [](const auto& now) {
        Settings theirs;
        read_configuration_lines(theirs, now);
        return standing_lines(theirs);
    });
    if (!dos::save_lines_atomic(kConfigurationFile, lines)) return false;
    // What this run holds is saved now; what another MIV saved stays its own, also later.
    settings.file_lines = ours;
    return true;
}

ConfigurationFile load_configuration() {
    ConfigurationFile file;
    file.read = read_file(file.settings, file.reason);
    if (file.read != ConfigurationRead::unreadable) {
        file.settings.file_lines = standing_lines(file.settings);
    }
    return file;
}

}  // namespace miv
