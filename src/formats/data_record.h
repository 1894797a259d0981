// The data file: one conversion a record of 105 characters in fixed columns (from unit,
// to unit, factor text, category), then "<", CR, LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

inline constexpr std::size_t kDataWidth = 105;
inline constexpr std::size_t kDataRecordLength = kDataWidth + 3;
inline constexpr std::size_t kFactorTextWidth = 15;  // columns 71-85

struct data_record {
    std::string from_unit;    // columns 1-35
    std::string to_unit;      // columns 36-70
    std::string factor_text;  // columns 71-85, kept for display
    double factor = 0;        // 0 for "INTERNAL"
    std::string category;     // columns 86-105
    // The exact decimal text of factor, read with it (read_exact_factor): what a conversion
    // computes on. Empty for 0.
    std::string factor_exact = {};
};

// Splits and trims the fields of a record's data characters and reads its factor. Nothing when
// the factor is beyond the 64-bit range, so the record cannot be used.
std::optional<data_record> decode_data_record(std::string_view data);
// The record of four fields already split, its factor read as decode_data_record reads it.
std::optional<data_record> data_record_of(std::string from_unit, std::string to_unit,
                                          std::string factor_text, std::string category);

// The 108-byte record of a text line: its first 105 characters, padded with blanks, "<", CR, LF.
std::string encode_data_line(std::string_view line);
// The same record laid out at out, which has room for kDataRecordLength bytes.
void lay_out_data_line(char* out, std::string_view line);

// The letter group of a text: its first character upper-cased (a to z only), minus 64, so "A"
// and "a" are 1 and "Z" is 26. An empty text is below every group.
int letter_number(std::string_view text);

bool is_formula(const data_record& record);

}  // namespace miv
