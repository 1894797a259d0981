/*
 * Converts index entries to and from text, with data and reference entries sharing one number
 * reader and one record builder.
 */
#include "formats/index_entry.h"

#include <cmath>

#include "formats/decimal_reading.h"
#include "formats/fixed_record_file.h"
#include "formats/number_text.h"

namespace miv {

namespace {

std::string entry_record(char letter, long number) {
    // number_text supplies the sign position, so "A" and 17 give "A 17" before padding.
    return fixed_record(letter + number_text(static_cast<double>(number)), kIndexWidth);
}

long entry_number(std::string_view record) {
    if (record.size() < 2) return 0;
    DecimalReading reading = read_decimal(record.substr(1, kIndexWidth - 1));
    // Beyond any file's record count: no record to read.
    if (reading.out_of_range || !(std::fabs(reading.value) < 2e9)) return 0;
    // The 2e9 bound keeps the result within even a 32-bit long.
    return std::lround(reading.value);
}

}  // namespace

index_entry decode_index_entry(std::string_view record) {
    // An empty record keeps the blank letter but gets number 0, not kNoRecord.
    index_entry entry;
    if (!record.empty()) entry.letter = record.front();
    entry.first_record = entry_number(record);
    return entry;
}

std::string encode_index_entry(int letter_number, long first_record) {
    return entry_record(static_cast<char>(letter_number + 64), first_record);
}

std::string encode_reference_entry(long record_number) {
    return entry_record('*', record_number);
}

long decode_reference_entry(std::string_view record) {
    return entry_number(record);
}

}  // namespace miv
