/*
 * Turns a failed file operation into the console lines that a utility prints. describe words the
 * failure, and the report functions place that text either under an error line or in it. The error
 * reports all go through report_error, which keeps the order of spacer, error line and detail the
 * same.
 */
#include "tools/common/file_failure.h"

#include <cerrno>

#include "platform/files/dos_files.h"

namespace miv {

// Built from left to right: renaming A to B gives "cannot rename A to B: " and the system's
// message.
std::string describe(const FileFailure& failure) {
    std::string text = "cannot ";
    switch (failure.action) {
        case FileAction::read:
            text += "read ";
            break;
        case FileAction::create:
            text += "create ";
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
    // A zero error code adds nothing, so the text then ends with the name.
    if (failure.error) text += ": " + failure.error.message();
    // A folder that takes no new file: the likely cause is its permissions, or a read-only disk.
    if (failure.action == FileAction::create && failure.error == std::errc::permission_denied) {
        text += " (the folder is read-only)";
    }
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

// No cause is passed, since no operation failed; the advice takes the place of the detail line.
void report_in_the_way(std::ostream& out, std::string_view spacer, std::string_view name) {
    report_error(out, spacer, "Error > work file exists: " + std::string(name));
    report_detail(out, "nothing was changed; if an interrupted run left it, remove it");
}

void report_open_failure(std::ostream& out, std::string_view spacer, std::string_view missing_line,
                         const FileFailure& failure) {
    // Only for reading does this error mean that the input is missing. When creating, it points to
    // the path instead, so it falls through to the general wording.
    if (failure.action == FileAction::read &&
        failure.error == std::errc::no_such_file_or_directory) {
        report_error(out, spacer, missing_line);
    } else if (failure.action == FileAction::read && dos::is_not_regular(failure.error)) {
        report_error(out, spacer, "Error > not a regular file: " + failure.name);
        // Only a folder gets its own word here; for other kinds the error's message completes the
        // sentence after "is".
        const bool folder = failure.error == std::errc::is_a_directory;
        report_detail(out, failure.name + " is " + (folder ? "a folder" : failure.error.message()));
    } else {
        report_error(out, spacer, "Error > " + describe(failure));
    }
}

}  // namespace miv
