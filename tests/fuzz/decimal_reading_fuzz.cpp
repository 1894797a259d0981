// The decimal reading on any text, and the number texts read back: the exact digits give the
// same double, the shown 16 digits never leave the range they came from by more than a rounding.
#include <cmath>
#include <cstring>
#include <limits>

#include "formats/decimal_reading.h"
#include "formats/number_text.h"
#include "fuzz_support.h"

namespace {

using miv::fuzz::check;

void check_texts_of(double value) {
    if (!std::isfinite(value)) return;
    const std::string exact = miv::number_text(value, miv::NumberDigits::exact);
    const miv::DecimalReading back = miv::read_decimal(exact);
    check(!back.out_of_range && back.consumed == exact.size(), "an exact text reads whole");
    check(back.value == value, "an exact text reads back as the same double");

    const std::string shown = miv::number_text(value);
    std::size_t digits = 0;
    for (char c : shown.substr(0, shown.find('D'))) digits += c >= '0' && c <= '9';
    check(digits <= 16, "the screen shows at most 16 digits");
    const miv::DecimalReading seen = miv::read_decimal(shown);
    // Only the last 16-digit step below the largest double rounds past it.
    if (std::fabs(value) < 1.7976931348623e308) {
        check(!seen.out_of_range && std::fabs(seen.value - value) <= std::fabs(value) * 1e-15,
              "a shown text reads back within its rounding");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = miv::fuzz::as_text(data, size);
    const miv::DecimalReading reading = miv::read_decimal(text);
    check(reading.consumed <= text.size(), "never reads past the text");
    check(std::isfinite(reading.value), "a reading is a finite double");
    check(!reading.out_of_range || reading.value == 0, "out of range reads as 0");
    if (reading.consumed == 0) check(reading.value == 0, "no number reads as 0");
    const miv::DecimalReading again = miv::read_decimal(text.substr(0, reading.consumed));
    check(again.consumed == reading.consumed && again.out_of_range == reading.out_of_range &&
              std::signbit(again.value) == std::signbit(reading.value) &&
              again.value == reading.value,
          "what was read reads the same on its own");
    check_texts_of(reading.value);

    // The same bytes as the bits of a double: every finite double, subnormals included.
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        check_texts_of(bits);
    }
    return 0;
}
