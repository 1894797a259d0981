/*
 * Converts between the fixed-column text of a table line and a data_record, and finds the letter
 * group of a text. Decoding ends in data_record_of, where the factor is read, so records built
 * from split fields accept and refuse the same factors.
 */
#include "formats/data_record.h"

#include "formats/factor_reading.h"
#include "formats/fixed_record_file.h"
#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

namespace {

std::string field(std::string_view data, std::size_t column, std::size_t width) {
    // Columns count from 1. A line ending before the column gives an empty field, where substr
    // could throw; 40 characters leave at most five for the to unit.
    if (column > data.size()) return {};
    return std::string(trim_blanks(data.substr(column - 1, width)));
}

}  // namespace

std::optional<data_record> decode_data_record(std::string_view data) {
    return data_record_of(field(data, 1, 35), field(data, 36, 35),
                          field(data, 71, kFactorTextWidth), field(data, 86, 20));
}

std::optional<data_record> data_record_of(std::string from_unit, std::string to_unit,
                                          std::string factor_text, std::string category) {
    data_record record;
    record.from_unit = std::move(from_unit);
    record.to_unit = std::move(to_unit);
    record.factor_text = std::move(factor_text);
    record.category = std::move(category);
    std::optional<FactorReading> factor = read_exact_factor(record.factor_text);
    if (!factor) return std::nullopt;
    record.factor = factor->value;
    record.factor_exact = std::move(factor->exact);
    return record;
}

std::string encode_data_line(std::string_view line) {
    return fixed_record(line, kDataWidth);
}

void lay_out_data_line(char* out, std::string_view line) {
    lay_out_record(out, line, kDataWidth);
}

int letter_number(std::string_view text) {
    if (text.empty()) return -64;
    // Unsigned, so bytes above 127 stay positive. Results can fall outside 1 to 26: "l" gives 108
    // - 32 - 64 = 12, but "5" gives 53 - 64 = -11.
    int code = static_cast<unsigned char>(text.front());
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code - 64;
}

bool is_formula(const data_record& record) {
    // Tables written by hand may spell it in any case; a lower-case one is still a formula.
    return text::upper(record.factor_text) == kInternalKeyword;
}

}  // namespace miv
