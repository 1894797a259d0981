// Factor texts of any kind: a factor is a finite double, and a text without the repeating
// pattern reads as the plain decimal reading does.
#include <cmath>

#include "formats/decimal_reading.h"
#include "formats/factor_reading.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = miv::fuzz::as_text(data, size);
    const std::optional<double> factor = miv::read_factor(text);
    if (factor) miv::fuzz::check(std::isfinite(*factor), "a factor is a finite double");
    if (text.find_first_of("Ee") == std::string_view::npos &&
        text.find("INTERNAL") == std::string_view::npos) {
        const miv::DecimalReading plain = miv::read_decimal(text);
        miv::fuzz::check(factor.has_value() == !plain.out_of_range,
                         "only a number beyond the range gives no factor");
        if (factor) miv::fuzz::check(*factor == plain.value, "a plain factor reads as written");
    }
    return 0;
}
