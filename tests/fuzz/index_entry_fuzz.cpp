// Index records of any bytes decode without fault, and every record number the generators write
// (-1 for none, up to the 250 entries of 250 letters a file can have and far beyond) decodes to
// itself.
#include <cstring>

#include "formats/index_entry.h"
#include "fuzz_support.h"

using miv::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record = miv::fuzz::as_text(data, size);
    const miv::index_entry entry = miv::decode_index_entry(record);
    check(entry.first_record > -2000000000L && entry.first_record < 2000000000L,
          "a record number is within any file's reach");
    check(record.empty() || entry.letter == record.front(), "the letter is the first column");
    check(miv::decode_reference_entry(record) == entry.first_record,
          "both indexes read the number alike");

    if (size >= 5) {
        std::uint32_t bits;
        std::memcpy(&bits, data + 1, sizeof bits);
        const long number = static_cast<long>(bits % 100000000U) - 1;  // -1 .. 99999998
        const int letter = data[0] % 192;
        const std::string written = miv::encode_index_entry(letter, number);
        check(written.size() == miv::kIndexRecordLength &&
                  written.compare(miv::kIndexWidth, 3, "<\r\n") == 0,
              "an index record has its length and marker");
        const miv::index_entry read = miv::decode_index_entry(written);
        check(read.first_record == number, "a written record number reads back");
        check(static_cast<unsigned char>(read.letter) == letter + 64,
              "a written letter reads back");
        check(miv::decode_reference_entry(miv::encode_reference_entry(number)) == number,
              "a written topic line number reads back");
    }
    return 0;
}
