#include "numbers/typed_number.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

constexpr TypedNumberRules kField{};
constexpr TypedNumberRules kFractions{.fractions = true};
constexpr TypedNumberRules kCommaLocale{.fractions = true, .decimal_comma = true};

// A refused text expects the value 0, since the loop compares the number whatever the status is.
struct Case {
    const char* text;
    TypedNumberRules rules;
    TypedNumberStatus status;
    double value;
};

TEST(TypedNumber, CommasFractionsAndRefusals) {
    using S = TypedNumberStatus;
    const Case cases[] = {
        {"2.5", kField, S::number, 2.5},
        {"  -12 ", kField, S::number, -12},
        {"1E3", kField, S::number, 1000},
        // A comma parts thousands groups (1 to 3 digits not starting with 0, then threes), or
        // else it is the decimal point.
        {"2,5", kField, S::number, 2.5},  // not 25
        {"1,000", kField, S::number, 1000},
        {"1,500", kField, S::number, 1500},
        {"12,345,678", kField, S::number, 12345678},
        {"+999,999", kField, S::number, 999999},
        {"-1,234,567.5", kField, S::number, -1234567.5},
        {"1,000.", kField, S::number, 1000},
        {"0,125", kField, S::number, 0.125},  // not 125: a group does not start with 0
        {"-0,250", kField, S::number, -0.25},
        {"00,125", kField, S::number, 0.125},
        {"1234,567", kField, S::number, 1234.567},  // a first group of four digits
        {"0,125E3", kField, S::number, 125},
        {"1,5e3", kField, S::number, 1500},
        {"1,2345", kField, S::number, 1.2345},
        {",500", kField, S::number, 0.5},  // no digit before: the decimal point
        {"1,000 1/2", kFractions, S::number, 1000.5},
        {"1,000", kCommaLocale, S::number, 1},
        {"12,345,678", kCommaLocale, S::two_points, 0},
        {"2.5", kCommaLocale, S::number, 2.5},
        // With a point as well, the commas must part thousands groups before it.
        {"1.000,5", kField, S::two_points, 0},
        {"1,23.5", kField, S::two_points, 0},
        {"0,125.5", kField, S::two_points, 0},
        {"1,000.000,5", kField, S::two_points, 0},
        {"1,000,5", kField, S::two_points, 0},  // not groups: two decimal commas
        {"2,5,1", kField, S::two_points, 0},
        {"1.2.3", kField, S::two_points, 0},
        {"1E1,000", kField, S::no_number, 0},  // an exponent is never grouped
        {"3/8", kFractions, S::number, 0.375},
        {"3 3/8", kFractions, S::number, 3.375},
        {"-1 1/2", kFractions, S::number, -1.5},
        {" 10/4 ", kFractions, S::number, 2.5},
        {"3/8", kField, S::no_number, 0},  // where "/" divides, the field does not take it
        {"3/0", kFractions, S::out_of_range, 0},
        {"3 -3/8", kFractions, S::no_number, 0},
        {"1.5/2", kFractions, S::no_number, 0},
        {"1/2/3", kFractions, S::no_number, 0},
        // A blank inside is only a mixed number's, never dropped to join digits.
        {"3 3", kFractions, S::no_number, 0},
        {"3 3", kField, S::no_number, 0},
        {"1 000", kField, S::no_number, 0},
        {"- 5", kField, S::no_number, 0},
        {"1 E5", kField, S::no_number, 0},
        {"1, 000", kField, S::no_number, 0},
        {"3 / 8", kFractions, S::no_number, 0},
        {"- 1/2", kFractions, S::no_number, 0},
        {"1 2 3/8", kFractions, S::no_number, 0},
        {"3  3/8", kFractions, S::number, 3.375},
        {"", kField, S::no_number, 0},
        {"-", kField, S::no_number, 0},
        {".", kField, S::no_number, 0},
        {"5 km", kField, S::no_number, 0},
        {"abc", kField, S::no_number, 0},
        {"1E999", kField, S::out_of_range, 0},
        {"-1.5D2", kField, S::number, -150},
        {"123456789012345.6", kField, S::number, 123456789012345.6},  // past the one-pass digits
        {"1e-320", kField, S::number, 1e-320},  // below the normal range: the double's own
        {"0e99999", kField, S::number, 0},
        {"1e", kField, S::no_number, 0},
        {"1e+", kField, S::no_number, 0},
        {"1.5.", kField, S::two_points, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        const TypedNumber typed = read_typed_number(c.text, c.rules);
        EXPECT_EQ(typed.status, c.status);
        EXPECT_EQ(typed.number.value(), c.value);
    }
}

TEST(TypedNumber, AFractionKeepsItsExactValue) {
    // One third times three is one: the decimal value is the fraction, not its double.
    const TypedNumber third = read_typed_number("1/3", kFractions);
    ASSERT_EQ(third.status, TypedNumberStatus::number);
    // A third cut to the sixteen digits .3333333333333333 would give .9999999999999999 here, which
    // is a different double from 1.
    auto three = multiply(third.number, decimal_from_text("3"));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->value(), 1.0);
    // A typed decimal keeps its text's value: 0.35 x 2.54 is 0.889 exactly.
    auto product = multiply(read_typed_number("0,35", kField).number, decimal_from_factor("2.54"));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->value(), 0.889);
}

}  // namespace
}  // namespace miv
