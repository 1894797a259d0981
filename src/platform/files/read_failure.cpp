/*
 * Finds out why a name cannot be read by trying it: the name is resolved, the file is opened and
 * closed again, and the error of a failed open is the answer. Only when nothing resolves is a
 * folder of that name looked for, to tell a directory from a missing file.
 */
#include "platform/files/read_failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace miv::dos {

namespace {

// A folder in the file's place, under the name in any letter case.
bool folder_named(std::string_view name) {
    const std::filesystem::path path{std::string(name)};
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const std::string wanted = text::upper(path.filename().string());
    // A parent that cannot be listed leaves ec set, which ends the loop; the caller then reports a
    // missing file.
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (text::upper(it->path().filename().string()) == wanted &&
            std::filesystem::is_directory(it->path(), ec)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::error_code> read_failure(std::string_view name) {
    const auto path = resolve(name);
    if (!path) {
        if (folder_named(name)) return std::make_error_code(std::errc::is_a_directory);
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    // Without blocking: a named pipe in a file's place must not hang the program.
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // errno is read at once, before another call can change it.
    if (fd < 0) return std::error_code(errno, std::generic_category());
    ::close(fd);
    return std::nullopt;
}

std::string cannot_read_text(std::string_view name, std::error_code reason) {
    return "cannot read " + std::string(name) + ": " + reason.message();
}

}  // namespace miv::dos
