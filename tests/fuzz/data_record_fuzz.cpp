// A data file line of any bytes: its record is 105 characters, "<", CR, LF, and decoding the
// record gives the same fields as decoding the line, so the fixed layout loses nothing MIV reads.
#include <cmath>

#include "formats/data_record.h"
#include "fuzz_support.h"

using miv::fuzz::check;

// Encodes the input once, then decodes both the raw line and the record's data columns and
// compares the results field by field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = miv::fuzz::as_text(data, size);
    const std::string record = miv::encode_data_line(line);
    check(record.size() == miv::kDataRecordLength, "a record has its length");
    check(record.compare(miv::kDataWidth, 3, "<\r\n") == 0, "a record ends with its marker");
    // Only the part the line fills is compared, as a short line is padded and a long one cut at
    // column 105.
    check(record.compare(0, std::min(line.size(), miv::kDataWidth),
                         line.substr(0, miv::kDataWidth)) == 0,
          "a record starts with the line");

    const auto from_line = miv::decode_data_record(line);
    const auto from_record =
        miv::decode_data_record(std::string_view(record).substr(0, miv::kDataWidth));
    // Must come before the fields are compared: check aborts on a mismatch, so from_record holds a
    // value whenever from_line does.
    check(from_line.has_value() == from_record.has_value(), "the record is as usable as its line");
    if (from_line) {
        check(from_line->from_unit == from_record->from_unit &&
                  from_line->to_unit == from_record->to_unit &&
                  from_line->factor_text == from_record->factor_text &&
                  from_line->category == from_record->category,
              "the record has the fields of its line");
        // A NaN would never equal itself, so the comparison of factors relies on this.
        check(std::isfinite(from_line->factor), "a factor is a finite double");
        check(from_line->factor == from_record->factor, "the record has the factor of its line");
        // The widths add up to the whole data part: 35 + 35 + 15 + 20 = 105.
        check(from_line->from_unit.size() <= 35 && from_line->to_unit.size() <= 35 &&
                  from_line->factor_text.size() <= 15 && from_line->category.size() <= 20,
              "fields stay within their columns");
    }
    const int letter = miv::letter_number(line);
    // A first byte of 0 to 255 less 64 gives -64 to 191; an empty line has no byte and must give a
    // negative number.
    check(line.empty() ? letter < 0 : (letter >= -64 && letter <= 191), "a letter group is a byte");
    return 0;
}
