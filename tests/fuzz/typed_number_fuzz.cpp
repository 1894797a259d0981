// A number as people type it, on any text: a refusal or a finite number, the same number as the
// standard reading where the text has neither commas nor a fraction; and the exact product of
// miv -c's quick path the same double as the decimal path, for the text as a value.
#include <cmath>

#include "formats/decimal_reading.h"
#include "fuzz_support.h"
#include "numbers/decimal_number.h"
#include "numbers/typed_number.h"
#include "oneshot/exact_product.h"

namespace {

using miv::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = miv::fuzz::as_text(data, size);
    for (const bool comma : {false, true}) {
        const miv::TypedNumber typed =
            miv::read_typed_number(text, {.fractions = true, .decimal_comma = comma});
        if (typed.status != miv::TypedNumberStatus::number) {
            check(typed.number.value() == 0, "a refusal holds no number");
            continue;
        }
        check(std::isfinite(typed.number.value()), "a typed number is finite");
        if (text.find_first_of(",/") == std::string_view::npos) {
            const miv::DecimalReading reading = miv::read_decimal(text);
            check(reading.value == typed.number.value(),
                  "without commas or a fraction it is the standard reading");
        }
    }
    const auto value = miv::plain_decimal(text, false);
    if (!value) return 0;
    const miv::DecimalNumber typed = miv::decimal_from_text(text);
    for (const char* factor_text : {"2.54", ".0003048", "6.02214076E23", "1.602176634E-19"}) {
        const auto factor = miv::plain_decimal(factor_text, true);
        const auto quick = miv::exact_product(*value, *factor);
        if (!quick) continue;
        const auto exact = miv::multiply(typed, miv::decimal_from_factor(factor_text));
        check(exact.has_value() && exact->value() == *quick,
              "the quick product is the decimal path's double");
    }
    return 0;
}
