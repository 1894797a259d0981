// The calculator's one-operand functions with their domain checks, computed on the decimal
// value of the current result and rounded once to the double that is shown.
#pragma once

#include <string_view>

#include "calc/calc_keys.h"
#include "formats/angle_unit.h"
#include "numbers/decimal_number.h"

namespace miv {

inline constexpr std::string_view kNegativeInput = "Error > Negative input";
inline constexpr std::string_view kLessThanOne = "Error, input less than 1";
inline constexpr std::string_view kNotAboveZero = "Error, input cannot be < or = zero";
inline constexpr std::string_view kReciprocalOfZero = "Error, divide by zero";
inline constexpr std::string_view kLessThanZero = "Error, input less than zero";
inline constexpr std::string_view kNotAboveOne = "Error, input cannot be <= 1";
inline constexpr std::string_view kNotBelowOne = "Error, input cannot be <-1 or >+1";
inline constexpr std::string_view kArcRefused = "Error";
inline constexpr std::string_view kPrefixRefused =
    "Error, HYP & ARCHYP only operate with SIN, COS, & TAN";

// HYP and ARCHYP turn the next SIN, COS or TAN into its hyperbolic or inverse hyperbolic form.
enum class Prefix { none, hyp, archyp };

struct FunctionValue {
    enum class Kind {
        value,     // value is the new current result
        refused,   // outside the function's domain: message, the result stays
        overflow,  // beyond the 64-bit range or undefined: the overflow handling
    };
    Kind kind = Kind::value;
    DecimalNumber value;
    std::string_view message;
};

// The function of key (square root to change sign, SIN to ARCTAN) on x. The prefix matters to
// SIN, COS and TAN and refuses ARCSIN, ARCCOS and ARCTAN; angles are in unit.
FunctionValue calc_function(CalcKey key, const DecimalNumber& x, AngleUnit unit,
                            Prefix prefix = Prefix::none);

}  // namespace miv
