#include "formats/factor_reading.h"

#include <string>

#include "formats/decimal_reading.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

namespace {

// Enough further copies of the repeated digit to pass the 17 digits a double holds.
constexpr std::size_t kRepeatCopies = 18;
// And to pass the 50 digits of the decimal arithmetic.
constexpr std::size_t kExactRepeatCopies = 60;

}  // namespace

std::string with_repeating_digits(std::string_view text, std::size_t copies) {
    std::size_t e = text::upper(text).find('E');
    std::string extended(text);
    // Fewer than three characters before the "E" (1E5, 25E3): nothing to examine, read as is.
    if (e == std::string_view::npos || e < 3) return extended;
    char last = text[e - 1];
    if (text[e - 3] == last && text[e - 2] == last) extended.insert(e, copies, last);
    return extended;
}

int cut_factor_digits(std::string_view factor_text, std::size_t width) {
    const std::string_view text = trim_blanks(factor_text);
    if (text.size() < width) return 0;
    int digits = 0;
    bool leading = true;  // zeros ahead of the first other digit are not significant
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            leading = leading && c == '0';
            if (!leading) ++digits;
        } else if (c != '.' && !(i == 0 && (c == '-' || c == '+'))) {
            return 0;  // an exponent form, or no number
        }
    }
    return digits;
}

std::optional<FactorReading> read_exact_factor(std::string_view factor_text) {
    const std::string_view text = trim_blanks(factor_text);
    if (text::upper(text) == kInternalKeyword) return FactorReading{};
    const DecimalReading reading = read_decimal(with_repeating_digits(text, kRepeatCopies));
    if (reading.out_of_range) return std::nullopt;
    FactorReading factor{reading.value, {}};
    if (factor.value == 0) return factor;
    // The same text with more copies: where the reading stops tells how much of it is number.
    std::string exact = with_repeating_digits(text, kExactRepeatCopies);
    exact.resize(read_decimal(exact).consumed);
    factor.exact = std::move(exact);
    return factor;
}

std::optional<double> read_factor(std::string_view factor_text) {
    const std::optional<FactorReading> factor = read_exact_factor(factor_text);
    if (!factor) return std::nullopt;
    return factor->value;
}

}  // namespace miv
