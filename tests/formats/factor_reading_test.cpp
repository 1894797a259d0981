#include "formats/factor_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

TEST(FactorReading, RepeatsTheLastDigitOfARoundedMantissa) {
    struct Case {
        std::string text;
        double factor;
    };
    const Case cases[] = {
        {"3.333E-01", 1.0 / 3.0},                         // one third to full precision
        {"3.333e-01", 1.0 / 3.0},                         // the exponent letter in either case
        {"1.111E+00", 10.0 / 9.0},                        // always a repeating decimal
        {"2.555E+00", 23.0 / 9.0}, {"6.667E+00", 6.667},  // last three differ: as written
        {"2.5E+00", 2.5},                                 // 2, point, 5: as written
        {"1.000E+03", 1000.0},                            // repeated zeros change nothing
        {"3.333", 3.333},                                 // no exponent: never extended
        {" 2.54 ", 2.54},          {"-1.5E2", -150.0},
    };
    for (const auto& c : cases) {
        auto factor = read_factor(c.text);
        ASSERT_TRUE(factor) << c.text;
        EXPECT_DOUBLE_EQ(*factor, c.factor) << c.text;
    }
}

TEST(FactorReading, ShortExponentFormsAreReadAsWritten) {
    // Too short to look for a repeat; once a failed record and a hidden rest of its group.
    EXPECT_EQ(read_factor("1E5"), 100000.0);
    EXPECT_EQ(read_factor("25E3"), 25000.0);
    EXPECT_EQ(read_factor("E5"), 0.0);
}

TEST(FactorReading, KeywordAndJunk) {
    EXPECT_EQ(read_factor("INTERNAL"), 0.0);
    EXPECT_EQ(read_factor(" INTERNAL  "), 0.0);
    EXPECT_EQ(read_factor("internal"), 0.0);  // not the keyword, and no number
    EXPECT_EQ(read_factor("junk"), 0.0);
    EXPECT_EQ(read_factor(""), 0.0);
    EXPECT_EQ(read_factor("12abc"), 12.0);  // reading stops at the first stray character
    EXPECT_FALSE(read_factor("1E999"));
    EXPECT_FALSE(read_factor("9.999E+308"));  // the repeat pushes it past the largest double
}

// Only a plain decimal that fills its field counts as cut, by the digits it holds.
TEST(FactorReading, ACutFactorHoldsItsSignificantDigits) {
    EXPECT_EQ(cut_factor_digits(".39370078740157", 15), 14);
    EXPECT_EQ(cut_factor_digits(".00003937007874", 15), 10);  // leading zeros do not count
    EXPECT_EQ(cut_factor_digits("72913.385826772", 15), 14);
    EXPECT_EQ(cut_factor_digits("-3.280839895013", 15), 13);
    EXPECT_EQ(cut_factor_digits("2.54", 15), 0);              // shorter: as exact as written
    EXPECT_EQ(cut_factor_digits("3.3333333333E-01", 15), 0);  // an exponent form
    EXPECT_EQ(cut_factor_digits("INTERNAL   12345", 15), 0);
}

}  // namespace
}  // namespace miv
