/*
 * Checks a single conversion record applied forwards and backwards, from decimal text in to
 * displayed number text out. Table rows go through ConversionStep::apply, which yields either a
 * value or none, with a separate flag for temperatures below absolute zero. A second table goes
 * through convert_value, which takes the same kind of step but returns a kind plus an input and a
 * result to display. The last test reads the factor and formula text a step exposes for its
 * direction.
 */
#include "convert/conversion_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/data_record.h"
#include "formats/number_text.h"

namespace miv {
namespace {

// The result of data_record_of is dereferenced unchecked, so callers must pass texts that form a
// record. The category is fixed because no check here reads it.
data_record step_record(std::string from, std::string to, std::string factor_text) {
    return *data_record_of(std::move(from), std::move(to), std::move(factor_text), "test");
}

// Each direction of a factor and of a formula, and the ways a step gives no value.
TEST(ConversionStep, ConvertsEitherWayOrSaysWhyNot) {
    struct Case {
        data_record record;
        bool inverse;
        // Kept as text so that decimal_from_text sees the digits as typed, not ones already
        // rounded to a double.
        const char* value;
        const char* shown;  // nullptr: no value
        bool below_absolute_zero;
    };
    const data_record inches = step_record("inches", "centimetres", "2.540E+00");
    // Multiplying by the four digits as written would give 3 * .3333 = .9999; the rows below
    // expect exactly 1, and 3 on the way back.
    const data_record third = step_record("feet", "yards", "3.333E-01");
    const data_record celsius = step_record("degrees Celsius", "degrees Fahrenheit", "INTERNAL");
    // Factors cut to their 15 columns: turned round, they keep the digits they hold.
    const data_record to_inches = step_record("centimetres", "inches", ".39370078740157");
    const data_record to_gallons = step_record("litres", "gallons (US)", ".26417205235815");
    const data_record to_feet = step_record("metres", "feet", "3.2808398950131");
    // Each row holds its own copy of the record, so a temporary from step_record can be used
    // directly.
    const Case cases[] = {
        {inches, false, "3", " 7.62", false},
        {inches, true, "7.62", " 3", false},
        {third, false, "3", " 1", false},  // the repeating digits carried on
        {third, true, "1", " 3", false},
        {to_inches, false, "1", " .39370078740157", false},
        {to_inches, true, "1", " 2.54", false},             // not 2.540000000000003
        {to_inches, true, ".39370078740157", " 1", false},  // the round trip
        {to_inches, true, "-1E-30", "-2.54D-30", false},
        {to_gallons, true, "1", " 3.785411784", false},  // not 3.785411783999977
        {to_gallons, true, ".26417205235815", " 1", false},
        {to_gallons, true, "2.5", " 9.46352946", false},
        {to_feet, true, "10", " 3.048", false},
        {inches, false, "1E308", nullptr, false},  // beyond the range
        {step_record("a", "b", "0.000E+00"), true, "1", nullptr, false},
        {celsius, false, "100", " 212", false},
        {celsius, true, "212", " 100", false},  // the formula of the other direction
        {celsius, false, "-273.16", nullptr, true},
        {celsius, true, "-459.68", nullptr, true},
        {step_record("degrees", "grads", "INTERNAL"), false, "5", " 0",
         false},  // no pair of scales
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.from_unit + (c.inverse ? " inverse " : " ") + c.value);
        const ConvertedValue out =
            ConversionStep(c.record, c.inverse).apply(decimal_from_text(c.value));
        // Compared on every row, so a missing value from overflow or a zero factor must not be
        // reported as a temperature limit.
        EXPECT_EQ(out.below_absolute_zero, c.below_absolute_zero);
        // An assertion, not an expectation: it leaves the test before an empty value could be
        // dereferenced below.
        ASSERT_EQ(out.value.has_value(), c.shown != nullptr);
        if (c.shown) {
            // The expected texts carry number_text's layout: a blank in place of a plus sign, and
            // no zero before the decimal point.
            EXPECT_EQ(number_text(out.value->value()), c.shown);
        }
    }
}

// What the conversion screen shows for a value: the value and its result, the value and 0
// after an overflow, nothing below absolute zero.
TEST(ConvertValue, GivesTheBoxesOrTheMessage) {
    using Kind = ConversionOutcome::Kind;
    const ConversionStep inches(step_record("inches", "centimetres", "2.54"), false);
    const ConversionStep kelvin(step_record("kelvin", "degrees Celsius", "INTERNAL"), false);
    struct Case {
        // A reference, so the steps are named locals that outlive the table.
        const ConversionStep& step;
        const char* value;
        Kind kind;
        const char* input;
        const char* result;
    } cases[] = {
        {inches, "3", Kind::converted, " 3", " 7.62"},
        {inches, "1E308", Kind::overflow, " 1D+308", " 0"},
        {kelvin, "0", Kind::converted, " 0", "-273.15"},
        {kelvin, "-1", Kind::below_absolute_zero, " 0", " 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ConversionOutcome out = convert_value(c.step, decimal_from_text(c.value));
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(number_text(out.input.value()), c.input);
        EXPECT_EQ(number_text(out.result.value()), c.result);
    }
}

TEST(ConversionStep, ShowsTheFactorOrFormulaOfItsDirection) {
    const data_record inches = step_record("inches", "centimetres", "2.540E+00");
    EXPECT_EQ(ConversionStep(inches, false).factor(), 2.54);
    EXPECT_EQ(number_text(*ConversionStep(inches, true).factor()), " .3937007874015748");
    // A zero factor has no reciprocal, so the inverse has no factor to show, just as apply gives
    // no value for it.
    EXPECT_EQ(ConversionStep(step_record("a", "b", "0.000E+00"), true).factor(), std::nullopt);
    const data_record to_inches = step_record("centimetres", "inches", ".39370078740157");
    EXPECT_EQ(number_text(*ConversionStep(to_inches, true).factor()), " 2.54");

    const ConversionStep there(step_record("kelvin", "degrees Celsius", "INTERNAL"), false);
    // The marker is in lower case here, and must select a formula just as INTERNAL does.
    const ConversionStep back(step_record("kelvin", "degrees Celsius", "internal"), true);
    EXPECT_TRUE(there.formula() && back.formula());
    EXPECT_EQ(there.formula_text(), "t - 273.15");
    EXPECT_EQ(back.formula_text(), "t + 273.15");
    // With no formula for the pair the text falls back to kNotAvailable, although apply still
    // returns 0 for such a record.
    EXPECT_EQ(ConversionStep(step_record("degrees", "grads", "INTERNAL"), false).formula_text(),
              kNotAvailable);
}

}  // namespace
}  // namespace miv
