// The exact fractions the unit model computes on, and their way to and from the decimals. Seen
// by the units room's own sources only.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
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

// Halves away from zero, as the screens round.
Integer rounded_integer(const Rational& x);
// Cut toward zero.
Integer whole_part(const Rational& x);

// The bits of the numerator and denominator together: how large a fraction has grown.
std::size_t fraction_bits(const Rational& x);

}  // namespace miv::units
