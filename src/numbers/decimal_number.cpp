#include "numbers/decimal_number.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "formats/decimal_reading.h"
#include "formats/factor_reading.h"
#include "numbers/decimal_backend.h"
#include "platform/text/blanks.h"

namespace miv {

Decimal::Decimal() noexcept {
    DecimalAccess::set_fixed(*this, FixedDecimal{});
}
Decimal::Decimal(long long value, IntegerTag) noexcept {
    DecimalAccess::set_fixed(*this, fixed_from_integer(value));
}
Decimal::Decimal(double value) noexcept {
    DecimalAccess::set_library(*this, DecimalBackend(value));
}
Decimal::Decimal(std::string_view text) {
    if (auto fixed = fixed_from_text(text)) {
        DecimalAccess::set_fixed(*this, *fixed);
        return;
    }
    DecimalBackend value;
    try {
        value = DecimalBackend(std::string(text));
    } catch (const std::runtime_error&) {
        value = 0;
    }
    DecimalAccess::set_library(*this, value);
}
Decimal::Decimal(const Decimal& other) noexcept {
    *this = other;
}
Decimal& Decimal::operator=(const Decimal& other) noexcept {
    if (this == &other) return *this;
    if (DecimalAccess::is_fixed(other)) {
        DecimalAccess::set_fixed(*this, DecimalAccess::fixed(other));
    } else {
        DecimalAccess::set_library(*this, DecimalAccess::library(other));
    }
    return *this;
}

double Decimal::to_double() const noexcept {
    if (DecimalAccess::is_fixed(*this)) return fixed_to_double(DecimalAccess::fixed(*this));
    return DecimalAccess::library(*this).convert_to<double>();
}
long long Decimal::to_integer() const noexcept {
    return backend(*this).convert_to<long long>();
}
std::string Decimal::scientific(int digits_after_first) const {
    return backend(*this).str(digits_after_first, std::ios_base::scientific);
}
int Decimal::fast_digits() const noexcept {
    return DecimalAccess::is_fixed(*this) ? DecimalAccess::fixed(*this).digits : 0;
}

DecimalBackend backend(const Decimal& d) {
    if (!DecimalAccess::is_fixed(d)) return DecimalAccess::library(d);
    return DecimalBackend(fixed_text(DecimalAccess::fixed(d)));
}
Decimal decimal(const DecimalBackend& value) {
    Decimal d;
    DecimalAccess::set_library(d, value);
    return d;
}
Decimal decimal(const FixedDecimal& value) noexcept {
    Decimal d;
    DecimalAccess::set_fixed(d, value);
    return d;
}
Decimal library_form(const Decimal& d) {
    return decimal(backend(d));
}

namespace {

bool both_fixed(const Decimal& a, const Decimal& b) {
    return DecimalAccess::is_fixed(a) && DecimalAccess::is_fixed(b);
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (both_fixed(a, b)) {
        const auto sum = fixed_sum(DecimalAccess::fixed(a), DecimalAccess::fixed(b), false);
        if (sum) return decimal(*sum);
    }
    return decimal(backend(a) + backend(b));
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    if (both_fixed(a, b)) {
        const auto product = fixed_product(DecimalAccess::fixed(a), DecimalAccess::fixed(b), false);
        if (product) return decimal(*product);
    }
    return decimal(backend(a) * backend(b));
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return decimal(backend(a) / backend(b));
}
Decimal operator-(const Decimal& a) {
    if (DecimalAccess::is_fixed(a)) return decimal(fixed_negated(DecimalAccess::fixed(a)));
    return decimal(-DecimalAccess::library(a));
}
bool operator==(const Decimal& a, const Decimal& b) noexcept {
    if (both_fixed(a, b))
        return fixed_compare(DecimalAccess::fixed(a), DecimalAccess::fixed(b)) == 0;
    return backend(a) == backend(b);
}
// NOLINTNEXTLINE(bugprone-exception-escape): as the declaration says why
std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    if (both_fixed(a, b)) {
        const int order = fixed_compare(DecimalAccess::fixed(a), DecimalAccess::fixed(b));
        return order < 0 ? std::partial_ordering::less
                         : (order > 0 ? std::partial_ordering::greater
                                      : std::partial_ordering::equivalent);
    }
    const DecimalBackend x = backend(a);
    const DecimalBackend y = backend(b);
    if (x < y) return std::partial_ordering::less;
    if (x > y) return std::partial_ordering::greater;
    if (x == y) return std::partial_ordering::equivalent;
    return std::partial_ordering::unordered;
}

namespace {

// More significant digits than the decimal holds: the rest of a long typed number cannot matter.
constexpr std::size_t kKeptDigits = 90;
// Any exponent beyond this is far outside the double range whatever the mantissa, so clamping
// there changes nothing.
constexpr long long kExponentLimit = 1'000'000;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal value of the characters the standard reading took: sign, digits, point and
// exponent, blanks dropped and D read as E. Up to 50 digits it is held exactly in the fast
// form; a longer text is rounded to 50 digits where round_to_fifty says so (a factor's
// repeating digits), else read by the library in a normal form ("-d.ddde+N").
Decimal exact_from_number_text(std::string_view text, bool round_to_fifty) {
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
        if (!is_decimal_digit(c)) break;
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
            if (!is_decimal_digit(text[i])) break;
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    exponent += point_shift - static_cast<long long>(digits.size());  // of the last digit
    if (auto fixed = fixed_from_digits(digits, exponent, negative, round_to_fifty)) {
        return decimal(*fixed);
    }
    exponent += static_cast<long long>(digits.size());
    std::string normal = negative ? "-" : "";
    normal += digits[0];
    normal += '.';
    normal.append(digits, 1);
    normal += 'e';
    normal += std::to_string(exponent - 1);
    return decimal(DecimalBackend(normal));
}

// The digits every result keeps.
constexpr int kPrecision = std::numeric_limits<DecimalBackend>::digits10;
// Operands that agree this far differ only by the rounding of earlier results.
constexpr int kCancellationDigits = 40;
const DecimalBackend kCancellationLimit("1e-40");

// The library's result rounded to 50 digits, halves to the even digit. It keeps the form of
// the operands: the fast form where they both had it, so what follows stays fast; the
// library's where either had that, so a chain begun in the library stays there whole.
Decimal at_precision(const DecimalBackend& x, bool fast_form) {
    if (!boost::multiprecision::isfinite(x)) return decimal(x);
    // The scientific form counts the digits after the first.
    const std::string text = x == 0 ? "0" : x.str(kPrecision - 1, std::ios_base::scientific);
    if (fast_form) {
        if (auto fixed = fixed_from_text(text)) return decimal(*fixed);
    }
    return decimal(DecimalBackend(text));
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

// A number read from a text: the reading's double, the one the text gives everywhere else, with
// the text's decimal value; below the normal range the double is all there is.
DecimalNumber read_number(double value, const Decimal& exact) {
    if (std::fabs(value) < std::numeric_limits<double>::min()) return decimal_from_double(value);
    return number(value, exact);
}

bool is_exponent_marker(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Digits that a double holds as a whole number, whatever they are.
constexpr std::size_t kQuickDigits = 15;

}  // namespace

std::optional<DecimalNumber> quick_decimal_from_text(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The significant digits, counted as exact_from_number_text counts them.
    char digits[kQuickDigits];
    std::size_t count = 0;
    std::uint64_t whole = 0;
    long long point_shift = 0;
    bool seen_point = false;
    bool any_digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seen_point) return std::nullopt;
            seen_point = true;
            continue;
        }
        if (!is_decimal_digit(c)) break;
        any_digit = true;
        if (count == 0 && c == '0') {
            if (seen_point) --point_shift;
            continue;
        }
        if (!seen_point) ++point_shift;
        if (count == kQuickDigits) return std::nullopt;
        digits[count++] = c;
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!any_digit) return std::nullopt;
    long long exponent = 0;
    if (i < text.size()) {
        if (!is_exponent_marker(text[i++])) return std::nullopt;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i++] == '-';
        }
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            if (!is_decimal_digit(text[i])) return std::nullopt;
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (count == 0) return DecimalNumber{};
    exponent += point_shift - static_cast<long long>(count);  // of the last digit
    // Both exact, so the one rounding is the correctly rounded value of the text: what strtod
    // gives.
    const std::optional<double> magnitude = exactly_scaled(whole, exponent);
    if (!magnitude) return std::nullopt;
    const double value = negative ? -*magnitude : *magnitude;
    const auto fixed =
        fixed_from_digits(std::string_view(digits, count), exponent, negative, false);
    if (!fixed) return std::nullopt;
    return number(value, decimal(*fixed));
}

DecimalNumber decimal_from_text(std::string_view text) {
    if (auto quick = quick_decimal_from_text(text)) return *quick;
    return decimal_from_text(text, read_decimal(text));
}

DecimalNumber decimal_from_text(std::string_view text, const DecimalReading& reading) {
    if (reading.out_of_range || reading.value == 0) return {};
    return read_number(reading.value,
                       exact_from_number_text(text.substr(0, reading.consumed), false));
}

DecimalNumber decimal_from_double(double value) {
    if (!std::isfinite(value)) return number(value, Decimal(value));
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return number(value, Decimal(std::string_view(buffer, result.ptr)));
}

DecimalNumber decimal_from_factor(double factor, std::string_view exact) {
    if (factor == 0 || exact.empty()) return {};
    return read_number(factor, exact_from_number_text(exact, true));
}

DecimalNumber decimal_from_factor(std::string_view factor_text) {
    const std::optional<FactorReading> factor = read_exact_factor(factor_text);
    if (!factor) return {};
    return decimal_from_factor(factor->value, factor->exact);
}

std::optional<DecimalNumber> rounded(const Decimal& exact) {
    std::optional<double> value;
    if (DecimalAccess::is_fixed(exact)) {
        const double nearest = fixed_to_double(DecimalAccess::fixed(exact));
        if (std::isfinite(nearest)) value = nearest;
    } else {
        value = nearest_double(DecimalAccess::library(exact));
    }
    if (!value) return std::nullopt;
    // Below the normal range the double has lost digits; what it holds is all there is.
    if (std::fabs(*value) < std::numeric_limits<double>::min()) return decimal_from_double(*value);
    return number(*value, exact);
}

Decimal decimal_sum(const Decimal& a, const Decimal& b) {
    if (both_fixed(a, b)) {
        const FixedDecimal x = DecimalAccess::fixed(a);
        const FixedDecimal y = DecimalAccess::fixed(b);
        if (auto sum = fixed_sum(x, y, true)) {
            if (is_zero(*sum)) return Decimal();
            // |sum| <= max(|a|, |b|) x 1E-40: cancelled.
            FixedDecimal magnitude = *sum;
            magnitude.negative = false;
            FixedDecimal limit = fixed_compare(fixed_negated(x), x) > 0 ? fixed_negated(x) : x;
            const FixedDecimal abs_y =
                fixed_compare(fixed_negated(y), y) > 0 ? fixed_negated(y) : y;
            if (fixed_compare(abs_y, limit) > 0) limit = abs_y;
            limit.exponent -= kCancellationDigits;
            if (fixed_compare(magnitude, limit) <= 0) return Decimal();
            return decimal(*sum);
        }
    }
    const DecimalBackend x = backend(a);
    const DecimalBackend y = backend(b);
    const Decimal sum = at_precision(x + y, both_fixed(a, b));
    const DecimalBackend larger = boost::multiprecision::max(abs(x), abs(y));
    if (isfinite(sum) && abs(backend(sum)) <= larger * kCancellationLimit) {
        return both_fixed(a, b) ? Decimal() : decimal(DecimalBackend(0));
    }
    return sum;
}

Decimal decimal_difference(const Decimal& a, const Decimal& b) {
    return decimal_sum(a, -b);
}

Decimal decimal_product(const Decimal& a, const Decimal& b) {
    if (both_fixed(a, b)) {
        const auto product = fixed_product(DecimalAccess::fixed(a), DecimalAccess::fixed(b), true);
        if (product) return decimal(*product);
    }
    return at_precision(backend(a) * backend(b), both_fixed(a, b));
}

Decimal decimal_quotient(const Decimal& a, const Decimal& b) {
    if (both_fixed(a, b)) {
        const auto quotient = fixed_quotient(DecimalAccess::fixed(a), DecimalAccess::fixed(b));
        if (quotient) return decimal(*quotient);
    }
    return at_precision(backend(a) / backend(b), both_fixed(a, b));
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

std::optional<DecimalNumber> round_to_digits(const DecimalNumber& x, int digits) {
    if (x.exact() == Decimal()) return x;
    return rounded(Decimal(x.exact().scientific(digits - 1)));
}

std::optional<DecimalNumber> divide(const DecimalNumber& a, const DecimalNumber& b) {
    if (b.exact() == 0) return std::nullopt;
    return rounded(decimal_quotient(a.exact(), b.exact()));
}

}  // namespace miv
