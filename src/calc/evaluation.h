// The calculator's arithmetic: the current result is the left operand, the number just typed
// the right one, and the pending operator joins them when the next operand key is pressed.
// No precedence: 2 + 3 x 4 = is 20.
#pragma once

#include <string_view>

#include "calc/calc_keys.h"
#include "numbers/decimal_number.h"

namespace miv {

inline constexpr std::string_view kDivideByZero = "Error > divide by zero";
inline constexpr std::string_view kBadRootSigns = "Error, bad sign(s) & x combinations";
inline constexpr std::string_view kZeroRootDegree = "Error > x root y with x = 0 has no root";

struct CalculatorState {
    DecimalNumber result;              // the Result box; the left operand
    DecimalNumber entry;               // the right operand: the number just typed, RM or pi
    CalcKey pending = CalcKey::enter;  // enter, equals, clear, an operator, or hyp / archyp
};

struct ApplyOutcome {
    enum class Kind {
        done,      // the result holds the outcome
        refused,   // a refused operand: message, to be shown
        overflow,  // beyond the 64-bit range or undefined: the overflow handling
    };
    Kind kind = Kind::done;
    std::string_view message;
};

// Completes the pending operation with the entry value. Enter, "=" and CLR take the entry as
// the result; HYP and ARCHYP change nothing; a refused operand (division by zero, no root of
// degree 0) leaves the result, a negative radicand of an even degree makes it 0.
ApplyOutcome apply_pending(CalculatorState& state);

}  // namespace miv
