// The exact fractions the unit model computes on, and their way to and from the decimals. Seen
// by the units room's own sources only.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal_number.h"

namespace miv::units {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// "127/5000", "-3" or "0": the model's size and offset texts. Nothing for anything else.
std::optional<Rational> fraction_from_text(std::string_view text);
std::string fraction_text(const Rational& x);

// A plain decimal text ("12.5", "-1e-40", "3,25" with decimal_comma), exactly; nothing when it
// is no such text or its exponent is beyond a double's range.
std::optional<Rational> rational_from_decimal(std::string_view text, bool decimal_comma = false);

// The decimal nearest x to the decimals' precision, and a decimal exactly as a fraction.
Decimal decimal_from_rational(const Rational& x);
Rational rational_from_decimal(const Decimal& x);

// A decimal whose digits fit a machine word: coefficient x 10^exponent, without trailing zeros
// (0 is a coefficient of 0).
struct ShortDecimal {
    std::uint64_t coefficient = 0;
    int exponent = 0;
    bool negative = false;
};
// x as one, where it is a decimal of at most 18 digits (a fraction of machine words whose
// denominator is 2s and 5s).
std::optional<ShortDecimal> short_decimal(const Rational& x);
// A plain number as typed, digits with at most one point (a comma with decimal_comma) and no
// sign or exponent, of at most 19 significant digits: "180.34", ".5", "007".
std::optional<ShortDecimal> short_decimal_from_text(std::string_view text, bool decimal_comma);

// Halves away from zero, as the screens round.
Integer rounded_integer(const Rational& x);
// Cut toward zero.
Integer whole_part(const Rational& x);

// The bits of the numerator and denominator together: how large a fraction has grown.
std::size_t fraction_bits(const Rational& x);

}  // namespace miv::units
