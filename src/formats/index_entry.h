// Index files: 13-byte records of a 10-character entry field, "<", CR, LF. The field is a
// character followed by a record number in the console number form (" 17", "-1").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace miv {

inline constexpr std::size_t kIndexWidth = 10;
inline constexpr std::size_t kIndexRecordLength = kIndexWidth + 3;
// The first record of a letter without records.
inline constexpr long kNoRecord = -1;

// One record of a data index: where the group of a letter starts.
struct index_entry {
    char letter = ' ';
    long first_record = kNoRecord;
};

// Reads the number of columns 2-10 (leading blanks skipped); column 1 and the marker are not
// checked. A number that is no record number at all reads as 0, which no file has.
index_entry decode_index_entry(std::string_view record);
// The record of the letter whose code is letter_number + 64.
std::string encode_index_entry(int letter_number, long first_record);

// The reference index has the same shape with an asterisk in column 1, and the record number
// of a topic line.
std::string encode_reference_entry(long record_number);
long decode_reference_entry(std::string_view record);

}  // namespace miv
