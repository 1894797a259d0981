// Text files whose every line has one length: the data characters padded with blanks, the record
// marker "<", CR and LF. Line n is record n, at byte (n - 1) * length, so a reader can seek to
// any line, and a line that lost its marker shows the file was edited after it was written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"

namespace miv {

inline constexpr char kRecordMarker = '<';

// The record of a text: cut or padded with blanks to width, then "<", CR, LF.
std::string fixed_record(std::string_view text, std::size_t width);
// The same record laid out at out, which has room for width + 3 bytes.
void lay_out_record(char* out, std::string_view text, std::size_t width);

enum class RecordStatus {
    ok,        // a whole record with its marker
    missing,   // no such record: below 1, past the end, or the file cannot be read
    unmarked,  // the record's marker column does not hold "<"
};

struct RecordRead {
    RecordStatus status = RecordStatus::missing;
    std::string text;  // the data characters (width of them) unless missing
};

class FixedRecordFile {
public:
    // Opens an existing file (found ignoring case) whose records hold width data characters.
    [[nodiscard]] static std::optional<FixedRecordFile> open(std::string_view name,
                                                             std::size_t width);

    std::size_t width() const { return width_; }
    std::size_t record_length() const { return width_ + 3; }
    // File length / record length; fractional when the file ends in a part of a record, which
    // is never read.
    double record_count() const;
    // Every record's marker is checked, the second-to-last one included: a hand edit anywhere
    // is caught.
    RecordRead read(long n) const;
    // Records n to n + count - 1 as read would give them, read at once; the list ends before
    // the first that would be missing.
    std::vector<RecordRead> read_run(long n, std::size_t count) const;
    // Writes record n from a text, as fixed_record does; a record past the end extends the file.
    // A link in the file's place is refused (ELOOP), never written through.
    dos::Status write(long n, std::string_view text);
    // Writes record n as encoded already (encode_index_entry, encode_data_line, ...).
    dos::Status write_record(long n, std::string_view record);

private:
    FixedRecordFile(dos::RecordFile file, std::size_t width)
        : file_(std::move(file)), width_(width) {}
    dos::RecordFile file_;
    std::size_t width_;
};

// The records of a file one after another from record first on, as read would give them,
// fetched in runs (read_run: one open and one read a run) rather than one open a record.
class RecordsAhead {
public:
    RecordsAhead(const FixedRecordFile& file, long first, std::size_t run = 64)
        : file_(file), next_fetch_(first), run_(run) {}
    // The next record; missing from the end of the file on.
    RecordRead next();

private:
    const FixedRecordFile& file_;
    long next_fetch_;  // the first record of the next run
    std::size_t run_;
    std::vector<RecordRead> fetched_;
    std::size_t taken_ = 0;
};

}  // namespace miv
