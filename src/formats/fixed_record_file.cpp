/*
 * Builds, reads and writes records of one fixed length by number. Reads of either kind go through
 * FixedRecordFile::read_run, which fetches a block of bytes and slices it into records; read asks
 * it for a run of one, and RecordsAhead hands out longer runs piece by piece. Writes end in
 * write_record, with write laying the text out first.
 */
#include "formats/fixed_record_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace miv {

void lay_out_record(char* out, std::string_view text, std::size_t width) {
    std::size_t kept = std::min(text.size(), width);
    if (kept > 0) std::memcpy(out, text.data(), kept);  // an empty text may have no data at all
    // kept never exceeds width, so the subtraction cannot wrap: at width 10, "*17" gives 3
    // characters, 7 blanks and the marker at offset 10.
    std::memset(out + kept, ' ', width - kept);
    out[width] = kRecordMarker;
    out[width + 1] = '\r';
    out[width + 2] = '\n';
}

std::string fixed_record(std::string_view text, std::size_t width) {
    std::string record(width + 3, ' ');
    lay_out_record(record.data(), text, width);
    return record;
}

std::optional<FixedRecordFile> FixedRecordFile::open(std::string_view name, std::size_t width) {
    auto file = dos::RecordFile::open(name, width + 3);
    if (!file) return std::nullopt;
    return FixedRecordFile(std::move(*file), width);
}

double FixedRecordFile::record_count() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(file_.path(), ec);
    // An unreadable size counts as 0 records, the same as an empty file.
    if (ec) return 0;
    return static_cast<double>(size) / static_cast<double>(record_length());
}

RecordRead FixedRecordFile::read(long n) const {
    std::vector<RecordRead> run = read_run(n, 1);
    return run.empty() ? RecordRead{} : std::move(run.front());
}

std::vector<RecordRead> FixedRecordFile::read_run(long n, std::size_t count) const {
    std::vector<RecordRead> run;
    // Tested before the cast below, which would turn a negative number into a huge one.
    if (n < 1) return run;
    const std::string bytes = file_.read_run(static_cast<std::size_t>(n), count);
    const std::size_t length = record_length();
    run.reserve(bytes.size() / length);
    // Stops at a partial tail: 30 bytes at length 13 give two records and drop 4 bytes.
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
        RecordRead& record = run.emplace_back();
        record.status =
            bytes[at + width_] == kRecordMarker ? RecordStatus::ok : RecordStatus::unmarked;
        record.text = bytes.substr(at, width_);
    }
    return run;
}

RecordRead RecordsAhead::next() {
    if (taken_ == fetched_.size()) {
        fetched_ = file_.read_run(next_fetch_, run_);
        // Steps by the full run, however many records came: from 1 with 64 a run, fetches start at
        // 1, 65, 129.
        next_fetch_ += static_cast<long>(run_);
        taken_ = 0;
    }
    return taken_ < fetched_.size() ? std::move(fetched_[taken_++]) : RecordRead{};
}

dos::Status FixedRecordFile::write(long n, std::string_view text) {
    return write_record(n, fixed_record(text, width_));
}

dos::Status FixedRecordFile::write_record(long n, std::string_view record) {
    if (n < 1) return dos::error_of(EINVAL);
    return file_.write(static_cast<std::size_t>(n), record);
}

}  // namespace miv
