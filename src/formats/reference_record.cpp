/*
 * Encodes reference lines through the shared record layout and picks out topic lines and their
 * titles.
 */
#include "formats/reference_record.h"

#include "formats/fixed_record_file.h"
#include "platform/text/blanks.h"

namespace miv {

std::string encode_reference_line(std::string_view line) {
    std::string record(kReferenceRecordLength, ' ');
    lay_out_reference_line(record.data(), line);
    return record;
}

void lay_out_reference_line(char* out, std::string_view line) {
    // Cutting first drops the marker of a line already in fixed form, so its padding counts as
    // trailing blanks.
    lay_out_record(out, trim_trailing_blanks(line.substr(0, kReferenceWidth)), kReferenceWidth);
}

bool is_topic_line(std::string_view text) {
    return !text.empty() && text.front() == '*';
}

std::string topic_title(std::string_view text) {
    if (text.size() < 2) return {};
    return std::string(text.substr(1, kReferenceWidth - 1));
}

}  // namespace miv
