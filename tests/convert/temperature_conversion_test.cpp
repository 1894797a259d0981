/*
 * Gives typed values and unit names to temperature_conversion and checks the formula it names, the
 * result and the refusal. The scales are found in the unit texts, and the pair of scales picks the
 * formula. Several outcomes have to be told apart: a value, no value because it is out of range,
 * no value because it is below absolute zero, and "not available" with a zero. Values enter as
 * decimals, so the expected answers are exact.
 */
#include "convert/temperature_conversion.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "formats/number_text.h"

namespace miv {
namespace {

// Builds a record as a table would hold it. INTERNAL in place of a factor is what the formula
// records of a table carry.
data_record formula(std::string from, std::string to) {
    data_record r;
    r.from_unit = std::move(from);
    r.to_unit = std::move(to);
    r.factor_text = "INTERNAL";
    r.category = "temperature";
    return r;
}

TEST(TemperatureConversion, TheTwelvePairs) {
    struct Case {
        const char* from;
        const char* to;
        const char* t;
        const char* formula;
        const char* shown;
    };
    // Twelve pairs in fifteen cases. The text shown keeps a place for the sign, so 100 * 1.8 + 32
    // gives " 212" with a blank and -40 gives "-40". 1.1 * 1.8 must show 1.98, where multiplying
    // the two doubles gives 1.9800000000000002.
    const Case cases[] = {
        {"celsius", "fahrenheit", "100", "(t*1.8) + 32", " 212"},
        {"celsius", "fahrenheit", "-40", "(t*1.8) + 32", "-40"},
        {"celsius", "kelvin", "-273.15", "t + 273.15", " 0"},
        {"celsius", "rankine", "0", "(t * 1.8) + 491.67", " 491.67"},
        {"fahrenheit", "celsius", "212", "(t - 32)/1.8", " 100"},
        {"fahrenheit", "celsius", "98.6", "(t - 32)/1.8", " 37"},
        {"fahrenheit", "kelvin", "32", "(t+459.67)/1.8", " 273.15"},
        {"fahrenheit", "rankine", "0", "t + 459.67", " 459.67"},
        {"kelvin", "celsius", "0", "t - 273.15", "-273.15"},
        {"kelvin", "fahrenheit", "273.15", "(t * 1.8) - 459.67", " 32"},
        {"kelvin", "rankine", "0", "t * 1.8", " 0"},
        {"kelvin", "rankine", "1.1", "t * 1.8", " 1.98"},
        {"rankine", "celsius", "491.67", "(t / 1.8) - 273.15", " 0"},
        {"rankine", "fahrenheit", "671.67", "t - 459.67", " 212"},
        {"rankine", "kelvin", "491.67", "t / 1.8", " 273.15"},
    };
    for (const Case& c : cases) {
        TemperatureResult r = temperature_conversion(decimal_from_text(c.t), formula(c.from, c.to));
        EXPECT_EQ(r.formula_text, c.formula) << c.from << " " << c.to;
        // Must stop the test here, because the next line reads the result without asking again.
        ASSERT_TRUE(r.result) << c.from << " " << c.to;
        EXPECT_EQ(number_text(r.result->value()), c.shown) << c.from << " " << c.to << " " << c.t;
    }
}

TEST(TemperatureConversion, ScaleWordsAnywhereInAnyCase) {
    EXPECT_EQ(temperature_scale("Degrees Celsius"), TemperatureScale::celsius);
    EXPECT_EQ(temperature_scale("KELVIN (absolute)"), TemperatureScale::kelvin);
    EXPECT_EQ(temperature_scale("deg.FahrenHeit"), TemperatureScale::fahrenheit);
    EXPECT_EQ(temperature_scale("rankine"), TemperatureScale::rankine);
    // With two scales in one text the order of the words does not decide: kelvin wins over celsius
    // both here and in the next line.
    EXPECT_EQ(temperature_scale("kelvin, celsius + 273.15"), TemperatureScale::kelvin);
    EXPECT_EQ(temperature_scale("celsius from kelvin"), TemperatureScale::kelvin);
    EXPECT_EQ(temperature_scale("reaumur"), TemperatureScale::none);
    auto r = temperature_conversion(decimal_from_text("100"),
                                    formula("Degrees Celsius", "KELVIN (absolute)"));
    EXPECT_EQ(r.formula_text, "t + 273.15");
    // An exact comparison is right here: 100 + 273.15 is added in decimal and only then made a
    // double.
    EXPECT_EQ(r.result->value(), 373.15);
}

TEST(TemperatureConversion, NoFormulaIsNotAvailableAndZero) {
    // A scale to itself has no formula either, nor has a pair in which one or both units name no
    // scale.
    for (auto [from, to] : {std::pair{"celsius", "celsius"}, std::pair{"kelvin", "degrees"},
                            std::pair{"inches", "fahrenheit"}, std::pair{"", ""}}) {
        auto r = temperature_conversion(decimal_from_text("25"), formula(from, to));
        EXPECT_EQ(r.formula_text, "not available") << from << " " << to;
        ASSERT_TRUE(r.result);
        // The zero is a real result, not an empty one, and zero can also be a true answer. Only
        // the formula text tells the two apart.
        EXPECT_EQ(r.result->value(), 0);
    }
}

TEST(TemperatureConversion, BeyondTheRangeIsNothing) {
    // DBL_MAX * 1.8 is more than a double can hold. The formula is still named, so the caller can
    // show it beside the missing answer.
    auto r = temperature_conversion(decimal_from_double(DBL_MAX), formula("celsius", "fahrenheit"));
    EXPECT_EQ(r.formula_text, "(t*1.8) + 32");
    EXPECT_FALSE(r.result);
}

TEST(TemperatureConversion, BelowAbsoluteZeroIsRefused) {
    struct Case {
        const char* from;
        const char* to;
        const char* t;
        bool refused;
    };
    // The limit itself is allowed and anything colder is not: 0 for kelvin and rankine, -273.15
    // for celsius, -459.67 for fahrenheit. The last case is colder by only 1E-13 and must still be
    // refused.
    const Case cases[] = {
        {"kelvin", "fahrenheit", "-1", true},  // not -461.47
        {"kelvin", "celsius", "-0.000001", true},
        {"kelvin", "celsius", "0", false},
        {"rankine", "kelvin", "-0.5", true},
        {"rankine", "kelvin", "0", false},
        {"celsius", "kelvin", "-273.16", true},
        {"celsius", "kelvin", "-273.15", false},
        {"degrees celsius", "rankine", "-1E10", true},
        {"fahrenheit", "celsius", "-459.68", true},
        {"fahrenheit", "celsius", "-459.67", false},
        {"fahrenheit", "kelvin", "-459.6700000000001", true},
    };
    for (const Case& c : cases) {
        TemperatureResult r = temperature_conversion(decimal_from_text(c.t), formula(c.from, c.to));
        EXPECT_EQ(r.below_absolute_zero, c.refused) << c.from << " " << c.t;
        // A refused value has no result, so a caller that overlooks the flag cannot show an
        // impossible temperature.
        EXPECT_EQ(r.result.has_value(), !c.refused) << c.from << " " << c.t;
        // Refusal comes from the value, not from the pair of units, so the formula is named all
        // the same.
        EXPECT_NE(r.formula_text, "not available");
    }
    // A unit naming no scale has no absolute zero to test against.
    EXPECT_FALSE(absolute_zero(TemperatureScale::none));
}

}  // namespace
}  // namespace miv
