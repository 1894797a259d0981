// A file operation that failed, and the error lines that report it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace miv {

enum class FileAction { read, create, write, rename, remove };

struct FileFailure {
    FileAction action = FileAction::write;
    std::string name;         // the file, as the console shows it
    std::error_code error;    // the system's reason
    std::string target = {};  // the new name of a rename
};

// "cannot write T.TMP: No space left on device".
std::string describe(const FileFailure& failure);

// A console line.
void write_line(std::ostream& out, std::string_view line);

// The spacer line (" " or empty), the error line ("Error > ..."), and, when the cause is known,
// a line under it that says what failed and why.
void report_error(std::ostream& out, std::string_view spacer, std::string_view error_line,
                  const std::optional<FileFailure>& cause = std::nullopt);

// The error lines of a failure to open the input or create a work file, each saying only what
// is true: missing_line ("Error > file not found: T.DAT") for an input that is not there, "Error >
// not a regular file: T.DAT" and what it is for a FIFO, a device or a folder, and otherwise the
// failure itself ("Error > cannot create TND2: Too many open files").
void report_open_failure(std::ostream& out, std::string_view spacer, std::string_view missing_line,
                         const FileFailure& failure);

// An indented line under an error line.
void report_detail(std::ostream& out, std::string_view detail);

// A file the run would create is there already (a file of the user's, or left by a run that was
// interrupted): the error lines that name it. Nothing has been changed.
void report_in_the_way(std::ostream& out, std::string_view spacer, std::string_view name);

}  // namespace miv
