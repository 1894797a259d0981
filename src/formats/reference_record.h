// The reference text in fixed form: every line 78 characters, "<", CR, LF, so the viewer reads
// lines by number. A line whose first character is "*" starts a topic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace miv {

inline constexpr std::size_t kReferenceWidth = 78;
inline constexpr std::size_t kReferenceRecordLength = kReferenceWidth + 3;

// The fixed form of a source line: its first 78 characters without trailing blanks, padded to
// 78, "<", CR, LF. A line already in fixed form gives itself again.
std::string encode_reference_line(std::string_view line);
// The same record laid out at out, which has room for kReferenceRecordLength bytes.
void lay_out_reference_line(char* out, std::string_view line);

bool is_topic_line(std::string_view text);
// Columns 2-78 of a topic line, trailing blanks kept.
std::string topic_title(std::string_view text);

}  // namespace miv
