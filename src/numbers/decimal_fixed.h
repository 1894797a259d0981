// The fast form of a decimal: a coefficient of at most 50 digits and a power of ten, computed
// on with machine words. Only the numbers room's own sources include this header.
//
// Each operation here gives exactly what the decimal library gives for the same operands, or
// nothing where it cannot be sure to (the caller then takes the library's path): a product or
// a sum is exact in the library only while its digits fit the library's limbs, so these
// operations test that fit first, and round to 50 digits as the library's text does, halves to
// the even digit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

struct FixedDecimal {
    std::uint64_t coefficient[3] = {0, 0, 0};  // little-endian words, below 10^50
    std::int32_t exponent = 0;                 // the value is coefficient x 10^exponent
    bool negative = false;                     // never set on zero
    std::uint8_t digits = 0;                   // of the coefficient; 0 for zero
};

inline constexpr int kFixedDigits = 50;

bool is_zero(const FixedDecimal& x) noexcept;

// From the digits of a number without sign, point or leading zeros ("435", "1"), and the power
// of ten of its last digit. More than 50 digits are rounded to 50, halves to the even digit,
// when round_to_fit is set; otherwise such a text has no fixed form. Nothing for an exponent
// far outside any double.
std::optional<FixedDecimal> fixed_from_digits(std::string_view digits, long long exponent,
                                              bool negative, bool round_to_fit);

// From a plain decimal text: optional sign, digits, optional point, optional e or E exponent
// ("-12.5", "3.3333e-01", "1e-40"). Nothing for any other text or more than 50 digits.
std::optional<FixedDecimal> fixed_from_text(std::string_view text);

FixedDecimal fixed_from_integer(long long value) noexcept;

// "-435e-2": the digits of the coefficient and the exponent, a text the library reads exactly.
std::string fixed_text(const FixedDecimal& x);

// The nearest double, halves to even; infinite beyond the 64-bit range.
double fixed_to_double(const FixedDecimal& x);

// digits x 10^exponent in one correctly rounded operation, where the digits and the power of
// ten are both exact as doubles (digits below 2^53, exponent within 22 either way); nothing
// otherwise.
std::optional<double> exactly_scaled(std::uint64_t digits, long long exponent);

// -1, 0 or 1 as a is below, equal to or above b.
int fixed_compare(const FixedDecimal& a, const FixedDecimal& b) noexcept;

FixedDecimal fixed_negated(const FixedDecimal& x) noexcept;

// The product and the sum, exact, where the library's would be exact too. rounded_to_fifty
// rounds a longer exact answer to 50 digits; without it, nothing where the answer has more.
std::optional<FixedDecimal> fixed_product(const FixedDecimal& a, const FixedDecimal& b,
                                          bool rounded_to_fifty);
std::optional<FixedDecimal> fixed_sum(const FixedDecimal& a, const FixedDecimal& b,
                                      bool rounded_to_fifty);

// The quotient rounded to 50 digits, where the library's rounded quotient is sure to be the
// same: a divisor of at most 15 digits, and no exact half to round.
std::optional<FixedDecimal> fixed_quotient(const FixedDecimal& a, const FixedDecimal& b);

}  // namespace miv
