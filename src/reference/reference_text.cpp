#include "reference/reference_text.h"

#include <optional>

#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/files/dos_files.h"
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

}  // namespace

void stop_for_reference_maintenance(std::string_view text_name) {
    throw FatalStop({"..reference file maintainance required",
                     "..please run the utility program as shown below:", "",
                     "     TOPGEN  " + std::string(text_name)});
}

ReferenceRecord read_reference_record(const FixedRecordFile& text, long number,
                                      std::string_view text_name) {
    RecordRead read = text.read(number);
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

std::vector<std::string> read_topic_titles(const ReferenceNames& names) {
    const auto entries = dos::read_lines(names.index);
    if (!entries) stop_for_reference_maintenance(names.text);
    const auto text = FixedRecordFile::open(names.text, kReferenceWidth);
    std::vector<std::string> titles;
    for (const std::string& entry : *entries) {
        const ReferenceRecord record = read_record(text, decode_reference_entry(entry), names.text);
        if (titles.size() == kMaxWindowRecords) stop_for_too_many(names.text, "(ref.1)");
        titles.push_back(record.end_of_text ? std::string() : topic_title(record.text));
    }
    return titles;
}

Topic read_topic(const ReferenceNames& names, long k) {
    const auto index = FixedRecordFile::open(names.index, kIndexWidth);
    if (!index) stop_for_reference_maintenance(names.text);
    const auto text = FixedRecordFile::open(names.text, kReferenceWidth);
    const RecordRead entry = index->read(k);
    long number = entry.status == RecordStatus::missing ? 0 : decode_reference_entry(entry.text);

    Topic topic;
    ReferenceRecord record = read_record(text, number, names.text);
    if (record.end_of_text) return topic;
    topic.title = topic_title(record.text);
    for (;;) {
        record = read_record(text, ++number, names.text);
        if (record.end_of_text || is_topic_line(record.text)) break;
        if (topic.lines.size() == kMaxWindowRecords) stop_for_too_many(names.text, "(ref.2)");
        topic.lines.push_back(std::move(record.text));
    }
    return topic;
}

}  // namespace miv
