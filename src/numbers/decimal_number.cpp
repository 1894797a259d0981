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
#include "numbers/decimal_backend.h"
#include "platform/text/blanks.h"

namespace miv {

Decimal::Decimal() noexcept {
    DecimalAccess::construct(*this, DecimalBackend());
}
Decimal::Decimal(long long value, IntegerTag) noexcept {
    DecimalAccess::construct(*this, DecimalBackend(value));
}
Decimal::Decimal(double value) noexcept {
    DecimalAccess::construct(*this, DecimalBackend(value));
}
Decimal::Decimal(std::string_view text) {
    DecimalBackend value;
    try {
        value = DecimalBackend(std::string(text));
    } catch (const std::runtime_error&) {
        value = 0;
    }
    DecimalAccess::construct(*this, value);
}
Decimal::Decimal(const Decimal& other) noexcept {
    DecimalAccess::construct(*this, backend(other));
}
Decimal& Decimal::operator=(const Decimal& other) noexcept {
    DecimalAccess::of(*this) = backend(other);
    return *this;
}

double Decimal::to_double() const noexcept {
    return backend(*this).convert_to<double>();
}
long long Decimal::to_integer() const noexcept {
    return backend(*this).convert_to<long long>();
}
std::string Decimal::scientific(int digits_after_first) const {
    return backend(*this).str(digits_after_first, std::ios_base::scientific);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return decimal(backend(a) + backend(b));
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return decimal(backend(a) - backend(b));
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return decimal(backend(a) * backend(b));
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return decimal(backend(a) / backend(b));
}
Decimal operator-(const Decimal& a) {
    return decimal(-backend(a));
}
bool operator==(const Decimal& a, const Decimal& b) noexcept {
    return backend(a) == backend(b);
}
std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    const DecimalBackend& x = backend(a);
    const DecimalBackend& y = backend(b);
    if (x < y) return std::partial_ordering::less;
    if (x > y) return std::partial_ordering::greater;
    if (x == y) return std::partial_ordering::equivalent;
    return std::partial_ordering::unordered;
}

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
    return Decimal(std::string_view(normal));
}

// The digits every result keeps.
constexpr int kPrecision = std::numeric_limits<DecimalBackend>::digits10;
// Operands that agree this far differ only by the rounding of earlier results.
const DecimalBackend kCancellationLimit("1e-40");

DecimalBackend at_precision(const DecimalBackend& x) {
    if (!boost::multiprecision::isfinite(x) || x == 0) return x;
    // The scientific form counts the digits after the first.
    return DecimalBackend(x.str(kPrecision - 1, std::ios_base::scientific));
}

std::optional<double> nearest_double(const DecimalBackend& exact) {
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

DecimalNumber number(double value, const Decimal& exact) {
    return DecimalAccess::number(value, exact);
}

}  // namespace

DecimalNumber decimal_from_text(std::string_view text) {
    DecimalReading reading = read_decimal(text);
    if (reading.out_of_range || reading.value == 0) return {};
    auto result = rounded(exact_from_number_text(text.substr(0, reading.consumed)));
    // The reading's double is the one the user's text gives everywhere else; keep it.
    if (!result) return number(reading.value, Decimal(reading.value));
    DecimalAccess::set_value(*result, reading.value);
    return *result;
}

DecimalNumber decimal_from_double(double value) {
    if (!std::isfinite(value)) return number(value, Decimal(value));
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return number(value, Decimal(std::string_view(buffer, result.ptr)));
}

DecimalNumber decimal_from_factor(std::string_view factor_text) {
    std::string_view text = trim_blanks(factor_text);
    auto value = read_factor(text);
    if (!value || *value == 0) return {};
    std::string extended = with_repeating_digits(text, kDecimalRepeatCopies);
    DecimalReading reading = read_decimal(extended);
    auto result =
        rounded(exact_from_number_text(std::string_view(extended).substr(0, reading.consumed)));
    if (!result) return {};
    DecimalAccess::set_value(*result, *value);
    return *result;
}

std::optional<DecimalNumber> rounded(const Decimal& exact) {
    auto value = nearest_double(backend(exact));
    if (!value) return std::nullopt;
    // Below the normal range the double has lost digits; what it holds is all there is.
    if (std::fabs(*value) < std::numeric_limits<double>::min()) return decimal_from_double(*value);
    return number(*value, exact);
}

Decimal decimal_sum(const Decimal& a_in, const Decimal& b_in) {
    const DecimalBackend& a = backend(a_in);
    const DecimalBackend& b = backend(b_in);
    DecimalBackend sum = at_precision(a + b);
    const DecimalBackend larger = boost::multiprecision::max(abs(a), abs(b));
    if (boost::multiprecision::isfinite(sum) && abs(sum) <= larger * kCancellationLimit) return 0;
    return decimal(sum);
}

Decimal decimal_difference(const Decimal& a, const Decimal& b) {
    return decimal_sum(a, -b);
}

Decimal decimal_product(const Decimal& a, const Decimal& b) {
    return decimal(at_precision(backend(a) * backend(b)));
}

Decimal decimal_quotient(const Decimal& a, const Decimal& b) {
    return decimal(at_precision(backend(a) / backend(b)));
}

std::optional<DecimalNumber> add(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_sum(a.exact(), b.exact()));
}

std::optional<DecimalNumber> subtract(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_difference(a.exact(), b.exact()));
}

std::optional<DecimalNumber> multiply(const DecimalNumber& a, const DecimalNumber& b) {
    return rounded(decimal_product(a.exact(), b.exact()));
}

std::optional<DecimalNumber> divide(const DecimalNumber& a, const DecimalNumber& b) {
    if (b.exact() == 0) return std::nullopt;
    return rounded(decimal_quotient(a.exact(), b.exact()));
}

}  // namespace miv
