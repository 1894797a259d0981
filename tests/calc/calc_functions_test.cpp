/*
 * Runs one table of calculator keys through calc_function and checks the kind of outcome, then the
 * text that belongs to it. The typed x becomes a decimal first, and the unit and prefix of the
 * case go along with it. A value is compared as number text and a refusal by its message, while an
 * overflow has only its kind to compare. Cases are independent of each other, so their order does
 * not matter.
 */
#include "calc/calc_functions.h"

#include <gtest/gtest.h>

#include "formats/number_text.h"

namespace miv {
namespace {

using Kind = FunctionValue::Kind;
constexpr AngleUnit DEG = AngleUnit::degrees, RAD = AngleUnit::radians, GRAD = AngleUnit::grads;

// The defaults describe the plain case: a value, in degrees, without a prefix. A case that sets a
// later field must also write out the ones before it, which is why many rows repeat Kind::value or
// DEG.
struct FunctionCase {
    CalcKey key;
    const char* x;
    std::string_view result;  // the standard number text; for a refusal, the message
    Kind kind = Kind::value;
    AngleUnit unit = DEG;
    Prefix prefix = Prefix::none;
};

// Each case is computed on the decimal of the typed x and shown as the double it rounds to.
TEST(CalcFunctions, ValuesRefusalsAndOverflows) {
    // Texts of positive values and zero start with a blank where the minus sign would stand. The
    // sine of 3.141592653589793 radians shows that x stays decimal: the result is the distance
    // from there to pi, about 2.38D-16, where the nearest double would give about 1.22D-16.
    // Factorial takes a half to the even neighbour, so 2.5 counts as 2 and gives 2, and 3.5 counts
    // as 4 and gives 24. Zero is an overflow for ln but a refusal for log. The limit of a double
    // lies between 170! and 171!.
    const FunctionCase cases[] = {
        {CalcKey::sin, "30", " .5"},
        {CalcKey::tan, "45", " 1"},
        {CalcKey::sin, "90", " 1"},
        {CalcKey::sin, "180", " 0"},
        {CalcKey::sin, "-90", "-1"},
        {CalcKey::cos, "90", " 0"},
        {CalcKey::cos, "-540", "-1"},
        {CalcKey::tan, "270", "", Kind::overflow},
        {CalcKey::tan, "180", " 0"},
        {CalcKey::sin, "100", " 1", Kind::value, GRAD},
        {CalcKey::tan, "300", "", Kind::overflow, GRAD},
        {CalcKey::sin, "3.141592653589793", " 2.384626433832795D-16", Kind::value, RAD},
        {CalcKey::cos, "0", " 1", Kind::value, RAD},
        // Large angles keep their digits when the whole turns go: 1E300 degrees are 280
        // degrees and whole turns, 123456789E50 a whole number of turns.
        {CalcKey::sin, "1E300", "-.984807753012208"},
        {CalcKey::sin, "123456789E50", " 0"},
        {CalcKey::cos, "1E300", " 1", Kind::value, GRAD},
        {CalcKey::sin, "1E300", "-.985750425160377", Kind::value, RAD},
        {CalcKey::sin, "1E60", " .8303897652193427", Kind::value, RAD},
        {CalcKey::tan, "-1E300", " 5.671281819617709"},  // 80 degrees
        {CalcKey::arcsin, ".5", " 30"},
        {CalcKey::arcsin, "-.5", "-30"},
        {CalcKey::arcsin, "0", " 0"},
        {CalcKey::arccos, "0", " 90"},
        {CalcKey::arcsin, "1", " 90"},
        {CalcKey::arcsin, "-1", "-90"},
        {CalcKey::arccos, "1", " 0"},
        {CalcKey::arccos, "-1", " 180"},
        {CalcKey::arcsin, "1.0000000000000002", "Error", Kind::refused},
        {CalcKey::arccos, "-2", "Error", Kind::refused},
        {CalcKey::arctan, "1", " .7853981633974483", Kind::value, RAD},
        {CalcKey::arctan, "1", " 50", Kind::value, GRAD},
        {CalcKey::arctan, "1", " 45"},
        {CalcKey::arctan, "1", kPrefixRefused, Kind::refused, DEG, Prefix::hyp},
        {CalcKey::arcsin, "0", kPrefixRefused, Kind::refused, DEG, Prefix::archyp},
        {CalcKey::sin, "0", " 0", Kind::value, DEG, Prefix::hyp},
        {CalcKey::cos, "0", " 1", Kind::value, DEG, Prefix::hyp},
        {CalcKey::sin, "1E-10", " .0000000001", Kind::value, DEG, Prefix::hyp},  // not 0
        {CalcKey::tan, "1000", " 1", Kind::value, DEG, Prefix::hyp},
        {CalcKey::sin, "1000", "", Kind::overflow, DEG, Prefix::hyp},
        {CalcKey::sin, "0", " 0", Kind::value, DEG, Prefix::archyp},
        {CalcKey::sin, "1E-10", " .0000000001", Kind::value, DEG, Prefix::archyp},
        {CalcKey::cos, "1", " 0", Kind::value, DEG, Prefix::archyp},
        {CalcKey::cos, ".5", "Error, input cannot be <= 1", Kind::refused, DEG, Prefix::archyp},
        {CalcKey::tan, "1", "Error, input cannot be <-1 or >+1", Kind::refused, DEG,
         Prefix::archyp},
        {CalcKey::tan, ".5", " .5493061443340549", Kind::value, DEG, Prefix::archyp},
        {CalcKey::square_root, "2", " 1.414213562373095"},
        {CalcKey::square_root, "-4", "Error > Negative input", Kind::refused},
        {CalcKey::cube_root, "3.375", " 1.5"},
        {CalcKey::cube_root, "2", " 1.25992104989487"},
        {CalcKey::cube_root, "-8", "-2"},
        {CalcKey::ln, "-2", "Error, input less than 1", Kind::refused},
        {CalcKey::ln, "0", "", Kind::overflow},
        {CalcKey::ln, "1", " 0"},
        {CalcKey::log, "1000", " 3"},
        {CalcKey::log, "0", "Error, input cannot be < or = zero", Kind::refused},
        {CalcKey::square, "1.1", " 1.21"},
        {CalcKey::square, "1E200", "", Kind::overflow},
        {CalcKey::cube, "-3", "-27"},
        {CalcKey::exp, "1", " 2.718281828459045"},
        {CalcKey::exp, "-1", " .3678794411714423"},
        {CalcKey::exp, "710", "", Kind::overflow},
        {CalcKey::ten_power, "-2", " .01"},
        {CalcKey::ten_power, "309", "", Kind::overflow},
        {CalcKey::reciprocal, "4", " .25"},
        {CalcKey::reciprocal, "0", "Error, divide by zero", Kind::refused},
        {CalcKey::factorial, "2.5", " 2"},
        {CalcKey::factorial, "3.5", " 24"},
        {CalcKey::factorial, "0", " 1"},
        {CalcKey::factorial, "20", " 2.43290200817664D+18"},
        {CalcKey::factorial, "170", " 7.257415615307999D+306"},
        {CalcKey::factorial, "171", "", Kind::overflow},
        {CalcKey::factorial, "40000", "", Kind::overflow},
        {CalcKey::factorial, "-1", "Error, input less than zero", Kind::refused},
        {CalcKey::percent, "50", " .5"},
        {CalcKey::change_sign, "7", "-7"},
    };
    for (const FunctionCase& c : cases) {
        // The trace carries the key and x but not the unit or prefix of the case, so the four
        // arctan cases of 1 share one label; the expected result tells them apart.
        SCOPED_TRACE(tape_name(c.key, {}, AngleUnit::degrees) + " of " + c.x);
        const FunctionValue f = calc_function(c.key, decimal_from_text(c.x), c.unit, c.prefix);
        // A wrong kind does not stop the case, and the branch below follows the expected kind, so
        // the report also shows the text that came back.
        EXPECT_EQ(f.kind, c.kind);
        if (c.kind == Kind::value) {
            // The inner value() gives the double of the decimal result, so digits beyond a
            // double's precision are not compared here.
            EXPECT_EQ(number_text(f.value.value()), c.result);
        } else if (c.kind == Kind::refused) {
            // Overflow cases reach neither comparison; their empty result is just a filler that
            // lets the kind follow it in the row.
            EXPECT_EQ(f.message, c.result);
        }
    }
}

}  // namespace
}  // namespace miv
