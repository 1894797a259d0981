// Numbers that carry their decimal value beside the double, so that arithmetic on them is done
// in decimal and rounded once: 4.35 x 100 is 435, not 434.99999999999994.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <optional>
#include <string_view>

namespace miv {

using Decimal = boost::multiprecision::cpp_dec_float_50;

// The double is what is kept and shown; the decimal is the value it stands for (the typed text,
// the factor text, or the exact outcome of the operation that made it).
struct DecimalNumber {
    double value = 0;
    Decimal exact = 0;
};

// A typed number, read by the standard decimal reading (blanks ignored, E or D exponents,
// reading stops where the number does); its decimal value is the text itself. A number beyond
// the 64-bit range reads as 0, as the standard reading says.
DecimalNumber decimal_from_text(std::string_view text);

// A number that exists only as a double (from mem.tmp, say): the shortest text that reads back
// as the double is its decimal value.
DecimalNumber decimal_from_double(double value);

// A factor text of a conversion table, with its repeating-digit extension carried to the full
// decimal precision, so that 3.333E-01 is one third. "INTERNAL", text that is no number and a
// factor beyond the 64-bit range give 0.
DecimalNumber decimal_from_factor(std::string_view factor_text);

// The operations on decimals, each rounded to the 50 significant digits of Decimal, so that the
// type's guard digits never surface: 491.67 / 1.8 is 273.15, not 273.1499...98. A sum whose
// operands agree to 40 digits, far past what any double tells apart, is 0: so 1/3 x 3 - 1 is 0,
// not the -1E-50 that carrying one third to 50 digits leaves.
Decimal decimal_sum(const Decimal& a, const Decimal& b);
Decimal decimal_difference(const Decimal& a, const Decimal& b);
Decimal decimal_product(const Decimal& a, const Decimal& b);
// Infinite for a divisor of zero.
Decimal decimal_quotient(const Decimal& a, const Decimal& b);

// Rounds a decimal once to the nearest double. Nothing when it is beyond the 64-bit range or
// undefined: the caller's overflow path. A magnitude below the smallest normal double keeps
// only what the double holds, so what is shown and what is computed on stay the same.
std::optional<DecimalNumber> rounded(const Decimal& exact);

std::optional<DecimalNumber> add(const DecimalNumber& a, const DecimalNumber& b);
std::optional<DecimalNumber> subtract(const DecimalNumber& a, const DecimalNumber& b);
std::optional<DecimalNumber> multiply(const DecimalNumber& a, const DecimalNumber& b);
// Nothing for a divisor of zero.
std::optional<DecimalNumber> divide(const DecimalNumber& a, const DecimalNumber& b);

}  // namespace miv
