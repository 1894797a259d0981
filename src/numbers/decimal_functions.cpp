// The decimal functions beyond the four operations: the library's own, at its precision.
#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/acosh.hpp>
#include <boost/math/special_functions/asinh.hpp>
#include <boost/math/special_functions/atanh.hpp>

#include "numbers/decimal_backend.h"
#include "numbers/decimal_number.h"

namespace miv {

// Lifts either form of a Decimal to the library's number with backend(), evaluates there and wraps
// the answer with decimal(), which stores the library form. Results so leave the fast form, and
// later sums and products with them take the library's path. Nothing here rounds to 50 digits as
// at_precision does.
bool isfinite(const Decimal& x) noexcept {
    // The fixed form has no infinity or NaN, and testing it first means library() is read only
    // when that form is held.
    return DecimalAccess::is_fixed(x) || boost::multiprecision::isfinite(DecimalAccess::library(x));
}

// The expression must name its operand x; the const reference keeps backend()'s temporary alive
// until the result is built.
#define MIV_DECIMAL_FUNCTION(name, expression)                    \
    Decimal name(const Decimal& x_in) {                           \
        [[maybe_unused]] const DecimalBackend& x = backend(x_in); \
        return decimal(DecimalBackend(expression));               \
    }

MIV_DECIMAL_FUNCTION(abs, boost::multiprecision::abs(x))
MIV_DECIMAL_FUNCTION(floor, boost::multiprecision::floor(x))
MIV_DECIMAL_FUNCTION(round, boost::multiprecision::round(x))
MIV_DECIMAL_FUNCTION(sqrt, boost::multiprecision::sqrt(x))
MIV_DECIMAL_FUNCTION(exp, boost::multiprecision::exp(x))
MIV_DECIMAL_FUNCTION(log, boost::multiprecision::log(x))
MIV_DECIMAL_FUNCTION(log10, boost::multiprecision::log10(x))
MIV_DECIMAL_FUNCTION(sin, boost::multiprecision::sin(x))
MIV_DECIMAL_FUNCTION(cos, boost::multiprecision::cos(x))
MIV_DECIMAL_FUNCTION(tan, boost::multiprecision::tan(x))
MIV_DECIMAL_FUNCTION(asin, boost::multiprecision::asin(x))
MIV_DECIMAL_FUNCTION(acos, boost::multiprecision::acos(x))
MIV_DECIMAL_FUNCTION(atan, boost::multiprecision::atan(x))
MIV_DECIMAL_FUNCTION(sinh, boost::multiprecision::sinh(x))
MIV_DECIMAL_FUNCTION(cosh, boost::multiprecision::cosh(x))
MIV_DECIMAL_FUNCTION(tanh, boost::multiprecision::tanh(x))
MIV_DECIMAL_FUNCTION(asinh, boost::math::asinh(x))
MIV_DECIMAL_FUNCTION(acosh, boost::math::acosh(x))
MIV_DECIMAL_FUNCTION(atanh, boost::math::atanh(x))

#undef MIV_DECIMAL_FUNCTION

Decimal pow(const Decimal& x, const Decimal& y) {
    return decimal(DecimalBackend(boost::multiprecision::pow(backend(x), backend(y))));
}

Decimal decimal_pi() {
    return decimal(boost::math::constants::pi<DecimalBackend>());
}

// Floor rounds downwards, so negative angles also land from 0 up to one turn: -30 degrees gives
// floor(-30/360) = -1, then -30 + 360 = 330.
Decimal less_whole_turns(const Decimal& x, WholeTurn whole_turn) {
    using Wide = WideDecimal;
    const Wide turn = whole_turn == WholeTurn::degrees ? Wide(360)
                      : whole_turn == WholeTurn::grads ? Wide(400)
                                                       : 2 * boost::math::constants::pi<Wide>();
    const Wide wide(backend(x));
    // The subtraction cancels leading digits and multiplies any error in the turn by the number of
    // turns, so narrowing comes last.
    return decimal(DecimalBackend(wide - turn * floor(wide / turn)));
}

}  // namespace miv
