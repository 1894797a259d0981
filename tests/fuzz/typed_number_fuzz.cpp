// A number as people type it, on any text: a refusal or a finite number, the same number as the
// standard reading where the text has neither commas nor a fraction; and its product by a
// factor of the tables, on the fast form, the same double as the decimal library's.
#include <cmath>

#include "formats/decimal_reading.h"
#include "fuzz_support.h"
#include "numbers/decimal_backend.h"
#include "numbers/decimal_number.h"
#include "numbers/typed_number.h"

namespace {

using miv::fuzz::check;

// The number by factors of the tables' kinds: the fast form's product and the library's.
void check_products(const miv::DecimalNumber& value) {
    for (const char* factor_text : {"2.54", ".0003048", "6.02214076E23", "1.602176634E-19"}) {
        const miv::DecimalNumber factor = miv::decimal_from_factor(factor_text);
        const auto fast = miv::multiply(value, factor);
        const auto library = miv::rounded(miv::decimal_product(miv::library_form(value.exact()),
                                                               miv::library_form(factor.exact())));
        check(
            fast.has_value() == library.has_value() && (!fast || fast->value() == library->value()),
            "the fast product is the decimal library's double");
    }
}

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
        if (!comma) check_products(typed.number);
    }
    return 0;
}
