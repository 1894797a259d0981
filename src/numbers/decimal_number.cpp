#include "numbers/decimal_number.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "formats/decimal_reading.h"
#include "formats/factor_reading.h"
#include "platform/text/blanks.h"

namespace miv {

namespace {

// More significant digits than the decimal holds: the rest of a long typed number cannot matter.
constexpr std::size_t kKeptDigits = 90;
// Copies of a repeated factor digit that carry it past the decimal's precision.
constexpr std::size_t kDecimalRepeatCopies = 60;
// Any exponent beyond this is far outside the double range whatever the mantissa, so clamping
// there changes nothing.
constexpr long long kExponentLimit = 1'000'000;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal value of the characters the standard reading took: sign, digits, point and
// exponent, blanks dropped and D read as E. Built in a normal form ("-d.ddde+N") that the
// decimal type reads whatever the typed spelling was.
Decimal exact_from_number_text(std::string_view text) {
    bool negative = false;
    std::string digits;
    long long point_shift = 0;  // digits before the point, counted from the first significant one
    bool seen_point = false;
    bool leading = true;
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && is_blank(text[i])) ++i;
    };
    skip_blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (is_blank(c)) continue;
        if (c == '.') {
            seen_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        if (leading && c == '0') {
            if (seen_point) --point_shift;
            continue;
        }
        leading = false;
        if (!seen_point) ++point_shift;
        if (digits.size() < kKeptDigits) digits += c;
    }
    if (digits.empty()) return 0;
    long long exponent = 0;
    if (i < text.size()) {  // the rest is the exponent, since the reading took it
        ++i;
        skip_blanks();
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i++] == '-';
        }
        for (; i < text.size(); ++i) {
            if (is_blank(text[i])) continue;
            if (!is_digit(text[i])) break;
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    std::string normal = negative ? "-" : "";
    normal += digits[0];
    normal += '.';
    normal.append(digits, 1);
    normal += 'e';
    normal += std::to_string(exponent + point_shift - 1);
    return Decimal(normal);
}

// The digits every result keeps.
constexpr int kPrecision = std::numeric_limits<Decimal>::digits10;
// Operands that agree this far differ only by the rounding of earlier results.
const Decimal kCancellationLimit("1e-40");

Decimal at_precision(const Decimal& x) {
    if (!boost::multiprecision::isfinite(x) || x == 0) return x;
    // The scientific form counts the digits after the first.
    return Decimal(x.str(kPrecision - 1, std::ios_base::scientific));
}

std::optional<double> nearest_double(const Decimal& exact) {
    if (!boost::multiprecision::isfinite(exact)) return std::nullopt;
    if (exact == 0) return 0.0;
    // The decimal's own text to all its digits, rounded by strtod, which rounds correctly.
    std::string text = exact.str(kPrecision, std::ios_base::scientific);
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    double value = strtod_l(text.c_str(), nullptr, c_locale);
    if (std::isinf(value) || std::isnan(value)) return std::nullopt;
    return value;
}

}  // namespace

DecimalNumber decimal_from_text(std::string_view text) {
    DecimalReading reading = read_decimal(text);
    if (reading.out_of_range || reading.value == 0) return {};
    auto number = rounded(exact_from_number_text(text.substr(0, reading.consumed)));
    // The reading's double is the one the user's text gives everywhere else; keep it.
    if (!number) return {reading.value, Decimal(reading.value)};
    number->value = reading.value;
    return *number;
}

DecimalNumber decimal_from_double(double value) {
    if (!std::isfinite(value)) return {value, Decimal(value)};
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {value, Decimal(std::string(buffer, result.ptr))};
}

DecimalNumber decimal_from_factor(std::string_view factor_text) {
    std::string_view text = trim_blanks(factor_text);
    auto value = read_factor(text);
    if (!value || *value == 0) return {};
    std::string extended = with_repeating_digits(text, kDecimalRepeatCopies);
    DecimalReading reading = read_decimal(extended);
    auto number =
        rounded(exact_from_number_text(std::string_view(extended).substr(0, reading.consumed)));
    if (!number) return {};
    number->value = *value;
    return *number;
}

std::optional<DecimalNumber> rounded(const Decimal& exact) {
    auto value = nearest_double(exact);
    if (!value) return std::nullopt;
    // Below the normal range the double has lost digits; what it holds is all there is.
    if (std::fabs(*value) < std::numeric_limits<double>::min()) return decimal_from_double(*value);
    return DecimalNumber{*value, exact};
}

Decimal decimal_sum(const Decimal& a, const Decimal& b) {
    Decimal sum = at_precision(a + b);
    const Decimal larger = boost::multiprecision::max(abs(a), abs(b));
    if (boost::multiprecision::isfinite(sum) && abs(sum) <= larger * kCancellationLimit) return 0;
    return sum;
}

Decimal decimal_difference(const Decimal& a, const Decimal& b) {
    return decimal_sum(a, -b);
}

Decimal decimal_product(const Decimal& a, const Decimal& b) {
    return at_precision(a * b);
}

Decimal decimal_quotient(const Decimal& a, const Decimal& b) {
    return at_precision(a / b);
}

std::optional<DecimalNumber> add(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_sum(a.exact, b.exact));
}

std::optional<DecimalNumber> subtract(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_difference(a.exact, b.exact));
}

std::optional<DecimalNumber> multiply(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_product(a.exact, b.exact));
}

std::optional<DecimalNumber> divide(const DecimalNumber& a, const DecimalNumber& b) {
    if (b.exact == 0) return std::nullopt;
    return rounded(decimal_quotient(a.exact, b.exact));
}

}  // namespace miv
