#include "reference/reference_text.h"

#include <optional>

#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/files/dos_files.h"
#include "platform/files/read_failure.h"
#include "platform/shell/fatal_stop.h"

namespace miv {
namespace {

[[noreturn]] void stop_for_too_many(std::string_view text_name, std::string_view which) {
    throw FatalStop({"Error > Internal array max exceeded in file: " + std::string(text_name), "",
                     "The max is 250 window records. " + std::string(which)});
}

ReferenceRecord read_record(const std::optional<FixedRecordFile>& text, long number,
                            std::string_view text_name) {
    if (!text) return ReferenceRecord{{}, true};
    return read_reference_record(*text, number, text_name);
}

// The whole records of the text; none without it.
long whole_records(const std::optional<FixedRecordFile>& text) {
    return text ? static_cast<long>(text->record_count()) : 0;
}

// An index entry past the last whole record of the text belongs to a longer text than this
// one: the text was cut or replaced after TOPGEN ran.
void check_entry_within_text(const std::optional<FixedRecordFile>& text, long records, long number,
                             std::string_view text_name) {
    if (text && number > records) stop_for_reference_maintenance(text_name);
}

// A record as read gives it: the text, or the end of the text; a record that lost its marker
// stops the program.
ReferenceRecord reference_record(RecordRead read, std::string_view text_name) {
    switch (read.status) {
        case RecordStatus::ok:
            return ReferenceRecord{std::move(read.text), false};
        case RecordStatus::missing:
            return ReferenceRecord{{}, true};
        case RecordStatus::unmarked:
            break;
    }
    stop_for_reference_maintenance(text_name);
}

// The index is missing, or there but unreadable, which the stop says too.
[[noreturn]] void stop_without_index(const ReferenceNames& names) {
    const auto reason = dos::read_failure(names.index);
    const bool there = reason && *reason != std::errc::no_such_file_or_directory;
    stop_for_reference_maintenance(
        names.text, there ? dos::cannot_read_text(names.index, *reason) : std::string());
}

}  // namespace

void stop_for_reference_maintenance(std::string_view text_name, std::string_view reason) {
    throw FatalStop(maintenance_lines("reference", "TOPGEN", text_name, reason));
}

ReferenceRecord read_reference_record(const FixedRecordFile& text, long number,
                                      std::string_view text_name) {
    return reference_record(text.read(number), text_name);
}

std::vector<std::string> read_topic_titles(const ReferenceNames& names) {
    const auto entries = dos::read_lines(names.index);
    if (!entries) stop_without_index(names);
    const auto text = FixedRecordFile::open(names.text, kReferenceWidth);
    const long records = whole_records(text);
    std::vector<std::string> titles;
    for (const std::string& entry : *entries) {
        const long number = decode_reference_entry(entry);
        check_entry_within_text(text, records, number, names.text);
        const ReferenceRecord record = read_record(text, number, names.text);
        if (titles.size() == kMaxWindowRecords) stop_for_too_many(names.text, "(ref.1)");
        titles.push_back(record.end_of_text ? std::string() : topic_title(record.text));
    }
    return titles;
}

Topic read_topic(const ReferenceNames& names, long k) {
    const auto index = FixedRecordFile::open(names.index, kIndexWidth);
    if (!index || dos::read_failure(names.index)) stop_without_index(names);
    const auto text = FixedRecordFile::open(names.text, kReferenceWidth);
    const RecordRead entry = index->read(k);
    const long number =
        entry.status == RecordStatus::missing ? 0 : decode_reference_entry(entry.text);
    check_entry_within_text(text, whole_records(text), number, names.text);

    Topic topic;
    ReferenceRecord record = read_record(text, number, names.text);
    if (record.end_of_text) return topic;
    topic.title = topic_title(record.text);
    // A topic's title came from the text, so the text is there.
    RecordsAhead ahead(*text, number + 1);
    for (;;) {
        record = reference_record(ahead.next(), names.text);
        if (record.end_of_text || is_topic_line(record.text)) break;
        if (topic.lines.size() == kMaxWindowRecords) stop_for_too_many(names.text, "(ref.2)");
        topic.lines.push_back(std::move(record.text));
    }
    return topic;
}

}  // namespace miv
