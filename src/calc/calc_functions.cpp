#include "calc/calc_functions.h"

#include <cmath>
#include <optional>

#include "calc/root_extraction.h"

namespace miv {
namespace {

using Kind = FunctionValue::Kind;

// Radians in one unit, to the decimal precision: pi / 180, 1, pi / 200.
Decimal radians_per(AngleUnit unit) {
    const Decimal pi = decimal_pi();
    switch (unit) {
        case AngleUnit::degrees:
            return pi / 180;
        case AngleUnit::grads:
            return pi / 200;
        case AngleUnit::radians:
            break;
    }
    return 1;
}

FunctionValue refused(std::string_view message) {
    return {Kind::refused, {}, message};
}
FunctionValue overflow() {
    return {Kind::overflow, {}, {}};
}

FunctionValue of(const Decimal& exact) {
    auto number = rounded(exact);
    if (!number) return overflow();
    return {Kind::value, *number, {}};
}

// A sine or cosine this far below 1 where the angle is not tiny is what is left of pi's last
// digits (the sine of pi is 0), not a value.
bool below_precision(const Decimal& value, const Decimal& angle) {
    return abs(value) < Decimal("1e-40") && abs(angle) > Decimal("1e-30");
}

// Past this the whole turns of an angle use up the decimal's digits (the sine of 1E300
// degrees would come out 0, where 1E300 degrees are 280 degrees and some whole turns).
const Decimal kLargeAngle("1e30");

Decimal within_one_turn(const Decimal& x, AngleUnit unit) {
    return less_whole_turns(x, unit == AngleUnit::degrees ? WholeTurn::degrees
                               : unit == AngleUnit::grads ? WholeTurn::grads
                                                          : WholeTurn::radians);
}

// SIN, COS or TAN of x in unit; nothing where the tangent is undefined. Degrees and grads are
// reduced to one turn exactly, and whole quarter turns give exactly 0 and 1.
std::optional<Decimal> circular(CalcKey key, const Decimal& x_in, AngleUnit unit) {
    const Decimal x = abs(x_in) > kLargeAngle ? within_one_turn(x_in, unit) : x_in;
    Decimal angle = x;
    if (unit != AngleUnit::radians) {
        const Decimal quarter = unit == AngleUnit::degrees ? 90 : 100;
        const Decimal turns = x / (4 * quarter);
        const Decimal reduced = x - 4 * quarter * floor(turns);
        // Decimal division is not exact (270 / 90 is 2.999...), so the quarter count is
        // checked by multiplying back.
        const Decimal quarters = round(reduced / quarter);
        if (quarters * quarter == reduced) {
            const int q = (static_cast<int>(quarters.to_integer()) % 4 + 4) % 4;
            constexpr int sines[4] = {0, 1, 0, -1};
            constexpr int cosines[4] = {1, 0, -1, 0};
            if (key == CalcKey::sin) return Decimal(sines[q]);
            if (key == CalcKey::cos) return Decimal(cosines[q]);
            if (q % 2 == 1) return std::nullopt;
            return Decimal(0);
        }
        angle = reduced * radians_per(unit);
    }
    Decimal value = key == CalcKey::sin   ? Decimal(sin(angle))
                    : key == CalcKey::cos ? Decimal(cos(angle))
                                          : Decimal(tan(angle));
    if (below_precision(value, angle)) value = 0;
    return value;
}

FunctionValue hyperbolic(CalcKey key, const Decimal& x) {
    switch (key) {
        case CalcKey::sin:
            return of(sinh(x));
        case CalcKey::cos:
            return of(cosh(x));
        default:
            return of(tanh(x));
    }
}

FunctionValue inverse_hyperbolic(CalcKey key, const Decimal& x) {
    switch (key) {
        case CalcKey::sin:
            return of(asinh(x));
        case CalcKey::cos:
            if (x < 1) return refused(kNotAboveOne);
            return of(acosh(x));
        default:
            if (abs(x) >= 1) return refused(kNotBelowOne);
            return of(atanh(x));
    }
}

// n! of the count that x rounds to through a 32-bit float, halves to the even neighbour.
FunctionValue factorial(double x) {
    if (!(x >= 0)) return refused(kLessThanZero);
    const float single = static_cast<float>(x);
    if (!(single <= 32767.5f)) return overflow();  // the count holds 16 bits
    const long count = std::lrint(single);
    if (count > 32767) return overflow();
    if (count > 170) return overflow();  // 171! is beyond the 64-bit range
    Decimal product = 1;
    for (long i = 2; i <= count; ++i) product *= i;
    return of(product);
}

}  // namespace

FunctionValue calc_function(CalcKey key, const DecimalNumber& x, AngleUnit unit, Prefix prefix) {
    const Decimal& v = x.exact();
    switch (key) {
        case CalcKey::sin:
        case CalcKey::cos:
        case CalcKey::tan: {
            if (prefix == Prefix::hyp) return hyperbolic(key, v);
            if (prefix == Prefix::archyp) return inverse_hyperbolic(key, v);
            auto value = circular(key, v, unit);
            if (!value) return overflow();
            return of(*value);
        }
        case CalcKey::arcsin:
        case CalcKey::arccos:
        case CalcKey::arctan: {
            if (prefix != Prefix::none) return refused(kPrefixRefused);
            const Decimal per = radians_per(unit);
            if (key == CalcKey::arctan) return of(atan(v) / per);
            if (v * v > 1) return refused(kArcRefused);
            return of((key == CalcKey::arcsin ? Decimal(asin(v)) : Decimal(acos(v))) / per);
        }
        case CalcKey::square_root:
            if (v < 0) return refused(kNegativeInput);
            return of(sqrt(v));
        case CalcKey::cube_root: {
            const Root root = extract_root(v, 3);
            if (root.status != RootStatus::found) return overflow();
            return of(root.value);
        }
        case CalcKey::ln:
            if (v < 0) return refused(kLessThanOne);
            return of(log(v));  // of 0: minus infinity, the overflow
        case CalcKey::log:
            if (v <= 0) return refused(kNotAboveZero);
            return of(log10(v));
        case CalcKey::square:
            return of(v * v);
        case CalcKey::cube:
            return of(v * v * v);
        case CalcKey::exp:
            return of(exp(v));
        case CalcKey::ten_power:
            return of(pow(Decimal(10), v));
        case CalcKey::reciprocal:
            if (v == 0) return refused(kReciprocalOfZero);
            return of(1 / v);
        case CalcKey::factorial:
            return factorial(x.value());
        case CalcKey::percent:
            return of(v / 100);
        case CalcKey::change_sign:
            return of(-v);
        default:
            return {Kind::value, x, {}};
    }
}

}  // namespace miv
