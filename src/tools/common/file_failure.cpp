#include "tools/common/file_failure.h"

#include <cerrno>
#include <system_error>

namespace miv {

FileFailure failure_now(FileAction action, std::string_view name, std::string_view target) {
    return FileFailure{action, std::string(name), std::string(target), errno};
}

std::optional<FileFailure> unless_missing(const FileFailure& failure) {
    if (failure.error == ENOENT) return std::nullopt;
    return failure;
}

std::string describe(const FileFailure& failure) {
    std::string text = "cannot ";
    switch (failure.action) {
        case FileAction::read:
            text += "read ";
            break;
        case FileAction::write:
            text += "write ";
            break;
        case FileAction::rename:
            text += "rename ";
            break;
        case FileAction::remove:
            text += "remove ";
            break;
    }
    text += failure.name;
    if (!failure.target.empty()) text += " to " + failure.target;
    if (failure.error != 0) text += ": " + std::generic_category().message(failure.error);
    return text;
}

void write_line(std::ostream& out, std::string_view line) {
    out << line << '\n';
}

void report_detail(std::ostream& out, std::string_view detail) {
    // Under the text of the error line, past its "Error > ".
    out << "        " << detail << '\n';
}

void report_error(std::ostream& out, std::string_view spacer, std::string_view error_line,
                  const std::optional<FileFailure>& cause) {
    write_line(out, spacer);
    write_line(out, error_line);
    if (cause) report_detail(out, describe(*cause));
}

}  // namespace miv
