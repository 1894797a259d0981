#include "tools/common/work_file_swap.h"

#include <cerrno>
#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {

namespace {

// The base of a file name: up to its first ".".
std::string base_of(const fs::path& path) {
    std::string name = path.filename().string();
    return name.substr(0, name.find('.'));
}

}  // namespace

std::optional<SwapFiles> swap_files(const WorkFileNames& names) {
    auto found = dos::resolve(names.typed);
    if (!found) return std::nullopt;
    SwapFiles files;
    std::error_code ec;
    if (fs::is_symlink(*found, ec)) {
        // The link stays; the file it leads to is rewritten, with its work file and backup in its
        // own folder and named after it.
        fs::path target = fs::canonical(*found, ec);
        if (ec) return std::nullopt;
        files.input = target;
        files.input_name = target.string();
        files.work = target.parent_path() / (text::lower(base_of(target)) + ".tmp");
        files.backup = target.parent_path() / (text::lower(base_of(target)) + ".old");
        files.work_name = files.work.string();
        files.backup_name = files.backup.string();
        return files;
    }
    files.input = *found;
    files.input_name = names.given;
    files.work = dos::path_for_writing(names.work);
    files.backup = dos::path_for_writing(names.backup);
    files.work_name = console_name(names.work);
    files.backup_name = console_name(names.backup);
    return files;
}

bool refuse_taken_backup(const fs::path& backup, std::string_view backup_name,
                         std::string_view input_name, std::string_view spacer, std::ostream& out) {
    if (!dos::name_taken(backup.string())) return false;
    report_error(out, spacer, "Error > backup file exists: " + std::string(backup_name));
    report_detail(out, "it may be the only copy of " + std::string(input_name) +
                           ": rename or remove it first");
    return true;
}

bool refuse_taken_backup(const WorkFileNames& names, const std::optional<SwapFiles>& files,
                         std::string_view spacer, std::ostream& out) {
    if (files) {
        return refuse_taken_backup(files->backup, files->backup_name, files->input_name, spacer,
                                   out);
    }
    return refuse_taken_backup(names.backup, console_name(names.backup), names.given, spacer, out);
}

SwapResult swap_into_place(const SwapFiles& files) {
    SwapResult result;
    std::error_code ec;
    if (auto mode = fs::status(files.input, ec); !ec) {
        fs::permissions(files.work, mode.permissions(), ec);  // only the mode is lost if it fails
    }
    const std::string& input_name = files.input_name;
    // Checked at the start of the run too; a file that came since is not replaced either.
    bool taken = dos::name_taken(files.backup.string());
    if (taken) errno = EEXIST;
    if (taken || !dos::rename_file_exact(files.input.string(), files.backup)) {
        result.failed = SwapStep::backup;
        result.cause = failure_now(FileAction::rename, input_name, files.backup_name);
        discard_work_file(files);
        return result;
    }
    if (!dos::rename_file_exact(files.work.string(), files.input)) {
        result.failed = SwapStep::final_name;
        result.cause = failure_now(FileAction::rename, files.work_name, input_name);
        result.input_left_as_backup = !dos::rename_file_exact(files.backup.string(), files.input);
        discard_work_file(files);
        return result;
    }
    if (!dos::remove_file(files.backup.string())) {
        result.failed = SwapStep::cleanup;
        result.cause = failure_now(FileAction::remove, files.backup_name);
    }
    return result;
}

void report_swap_outcome(std::ostream& out, const SwapFiles& files, const SwapResult& swap) {
    if (swap.failed == SwapStep::final_name) {
        report_detail(out, swap.input_left_as_backup ? files.input_name + " is kept as " +
                                                           files.backup_name + ": rename it back"
                                                     : files.input_name + " is unchanged");
    } else if (swap.failed == SwapStep::cleanup) {
        report_detail(out, files.input_name + " is rewritten; " + files.backup_name +
                               " still holds the old one");
    }
}

void discard_work_file(const SwapFiles& files) {
    dos::discard_file(files.work);
}

}  // namespace miv
