// Files the DOS way, on Linux: names relative to the current directory, resolved
// case-insensitively when no file has the exact name, created in lower case; text read with
// CR LF or LF (a Ctrl-Z as the last byte is the end mark) and written with CR LF; records by byte
// offset. An operation that fails says so by its result, which carries the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_result.h"

namespace miv::dos {

// The existing file a name refers to: the exact name, else the one entry of its folder whose
// name matches ignoring case (the first in byte order if several do).
[[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view name);

// Why a name that resolve did not find cannot be read: nothing has it (ENOENT), a folder has it
// (EISDIR), something that is no regular file has it (not_regular_file), or its folder cannot be
// looked in (the system's reason: too many open files, no permission, ...).
std::error_code not_found(std::string_view name);

// The reason for a name that is there but is neither a file nor a folder: reading a FIFO or a
// device would wait or never end, so the utilities take only regular files. Its message says
// what the name is: "a FIFO", "a device", "a socket".
enum class NotRegular { fifo = 1, device, socket };
std::error_code not_regular_file(NotRegular kind);
// The reason for a file of this st_mode that is not a regular file (EISDIR for a folder); none
// for a regular file.
std::error_code kind_error(unsigned mode);
// A reason kind_error gives: the name is there, but it is no regular file.
bool is_not_regular(const std::error_code& error);

// The path to write a name to: the existing file if resolve finds one, else the name with its
// last component in lower case.
std::filesystem::path path_for_writing(std::string_view name);

[[nodiscard]] bool exists(std::string_view name);
// The file exists and can be opened for reading.
[[nodiscard]] bool can_read(std::string_view name);
// Some entry of the folder has this name, ignoring case: a file, a folder or a link, even a
// dangling one.
[[nodiscard]] bool name_taken(std::string_view name);
[[nodiscard]] std::optional<std::uintmax_t> file_length(std::string_view name);

// Whole file as bytes; nothing when it cannot be read.
Result<std::string> read_bytes(std::string_view name);
// Replaces the file with bytes, directly.
Status write_bytes(std::string_view name, std::string_view bytes);
// Replaces the file at exactly this path, with no case-insensitive look-up: for a program's own
// work files, where a folder of thousands of them would make every look-up of a new name a scan.
Status write_bytes_exact(const std::filesystem::path& path, std::string_view bytes);
// Replaces the file with bytes through a temporary file renamed into place, so a crash never
// leaves half a file. The temporary file is created new under a name no file has (never through
// an existing name or a link), beside the file, with the old file's permissions: the file's
// name, kSaveWorkMark and six letters and digits (mem.tmp.miv-save.Ab3xZ9), a shape only these
// saves give, so that what a killed one leaves can be told from a user's own files.
inline constexpr std::string_view kSaveWorkMark = ".miv-save.";
Status save_bytes_atomic(std::string_view name, std::string_view bytes);

// Text lines without their endings. A final line without an ending still counts; a Ctrl-Z that
// is the last byte is the end mark and dropped, anywhere else it is an ordinary character.
std::vector<std::string> split_text_lines(std::string_view bytes);

// The same lines one at a time, as views into bytes, for files too large to copy line by line.
class TextLines {
public:
    explicit TextLines(std::string_view bytes);
    // The next line without its ending; false when the text is done.
    bool next(std::string_view& line);
    // Whether a further line follows.
    bool more() const { return pos_ < text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

Result<std::vector<std::string>> read_lines(std::string_view name);
// Each line followed by CR LF.
std::string join_text_lines(const std::vector<std::string>& lines);
// The line and its CR LF; inline, as the sorter writes millions of lines through it.
inline void append_text_line(std::string& out, std::string_view line) {
    out.append(line).append("\r\n", 2);
}
Status write_lines(std::string_view name, const std::vector<std::string>& lines);
Status save_lines_atomic(std::string_view name, const std::vector<std::string>& lines);
// As save_lines_atomic, but without waiting for the disk: for a file made anew whenever it is
// needed (dir.tmp), where the rename alone keeps it whole if the program stops, and a power cut
// costs nothing that the next use does not make again. The wait costs milliseconds a key.
Status save_lines_unsynced(std::string_view name, const std::vector<std::string>& lines);
// Adds bytes at the end of the file, creating it (lower-case name) when missing.
Status append_bytes(std::string_view name, std::string_view bytes);
Status append_line(std::string_view name, std::string_view line);

Status remove_file(std::string_view name);
// Removes a program's own work file at exactly this path, when it is there: what is left of a
// run that failed, where a failure to remove has nothing left to report to.
void discard_file(const std::filesystem::path& path);
// Renames from (resolved case-insensitively) to the name to (lower case when new). Fails when
// from does not exist; replaces an existing to.
Status rename_file(std::string_view from, std::string_view to);
// Renames from (resolved case-insensitively) to the path to exactly as spelled, so a file that
// is rewritten in place keeps the name it had.
Status rename_file_exact(std::string_view from, const std::filesystem::path& to);
// Renames the path from to the path to, both exactly as spelled, never replacing a file: a name
// of the folder that matches to in any letter case is in the way (file_exists). Where the file
// system knows RENAME_NOREPLACE, the check and the rename are one step.
Status rename_to_free_name(const std::filesystem::path& from, const std::filesystem::path& to);

// A file of fixed-length records: record n (from 1) at byte (n - 1) * length.
class RecordFile {
public:
    // Opens an existing file for reading and writing; fails when it does not exist.
    [[nodiscard]] static std::optional<RecordFile> open(std::string_view name,
                                                        std::size_t record_length);
    // Opens, creating the file empty (lower-case name) when it does not exist.
    [[nodiscard]] static std::optional<RecordFile> open_or_create(std::string_view name,
                                                                  std::size_t record_length);

    std::size_t record_length() const { return length_; }
    // Whole records in the file: file length / record length.
    std::size_t count() const;
    // Record n, exactly record_length bytes; nothing past the end.
    [[nodiscard]] std::optional<std::string> read(std::size_t n) const;
    // Up to count records from record n on, whole ones only, read at once: the records the
    // file has there (empty past its end or when it cannot be read).
    [[nodiscard]] std::string read_run(std::size_t n, std::size_t count) const;
    // Writes record n, padded with blanks or cut to record_length. A link in the file's place
    // is refused (ELOOP), never written through.
    Status write(std::size_t n, std::string_view record);
    const std::filesystem::path& path() const { return path_; }

private:
    RecordFile(std::filesystem::path path, std::size_t length)
        : path_(std::move(path)), length_(length) {}
    std::filesystem::path path_;
    std::size_t length_;
};

}  // namespace miv::dos
