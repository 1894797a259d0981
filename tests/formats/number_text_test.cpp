/*
 * Checks how a double becomes text, in the shown form of at most 16 digits and in the exact form
 * that uses 17 when needed. Both start with a blank or a minus sign, drop the zero before the
 * point and write exponents with D. Expected texts are compared literally, and read_decimal then
 * closes the circle by reading texts back.
 */
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formats/decimal_reading.h"

namespace miv {
namespace {

// Plain form needs at most 16 digits on either side of the point. 1.5e-15 takes 16 places and
// stays plain, while 1.25e-15 would take 17 and gets an exponent. The double nearest to 2/3 lies
// just below it, at .66666666666666663, so its 16th digit stays 6.
TEST(NumberText, FormsPlainAndExponentTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {12, " 12"},
        {-12, "-12"},
        {1.0 / 3.0, " .3333333333333333"},
        {-2.0 / 3.0, "-.6666666666666666"},
        {7.62, " 7.62"},
        {0.005, " .005"},
        {100, " 100"},
        {12345.678, " 12345.678"},
        {1e20, " 1D+20"},
        {-1.5e20, "-1.5D+20"},
        {1e-20, " 1D-20"},
        {1e300, " 1D+300"},
        {4.9406564584124654e-324, " 5D-324"},
        {-1.7976931348623157e308, "-1.797693134862316D+308"},
        // The whole-number boundary: 16 digits stay plain, 17 do not.
        {9999999999999998.0, " 9999999999999998"},
        {1e16, " 1D+16"},
        {1234567890123456.7, " 1234567890123457"},
        {0.1 + 0.2, " .3"},
        // The small-magnitude boundary: 16 digits after the point stay plain.
        {1.5e-15, " .0000000000000015"},
        {1e-16, " .0000000000000001"},
        {1.25e-15, " 1.25D-15"},
        {1e-17, " 1D-17"},
        {1.0 / 30.0, " 3.333333333333333D-02"},
        {-1.239, "-1.239"},
        {2.5e-7, " .00000025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.value), c.text);
    }
}

TEST(NumberText, RoundsToSixteenDigitsAndReadsBack) {
    // Doubles of this size are 2 apart, so the literal is already 1e16 before it is formatted.
    EXPECT_EQ(number_text(9999999999999999.5), " 1D+16");
    EXPECT_EQ(number_text(0.99999999999999999), " 1");
    for (double v : {7.62, 1.0 / 3.0, 2.54e-2, -1e20, 6.02214076e23, 1.602176634e-19}) {
        // Rounding to 16 digits moves a value by at most 5e-16 of its size, so 1e-15 leaves room
        // for the reading.
        EXPECT_NEAR(read_decimal(number_text(v)).value, v, std::fabs(v) * 1e-15);
    }
}

TEST(NumberText, ExactDigitsReadBackAsTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        // Values that 16 digits hold keep the shown text.
        {7.62, " 7.62"},
        {-1.0 / 3.0, "-.3333333333333333"},
        {1e16, " 1D+16"},
        {0.0, " 0"},
        // 17 digits always take the exponent form: the plain form stays within 16.
        {1.7976931348623157e308, " 1.7976931348623157D+308"},
        {-1.7976931348623157e308, "-1.7976931348623157D+308"},
        {0.1 + 0.2, " 3.0000000000000004D-01"},
        {1234567890123456.7, " 1.2345678901234568D+15"},
        {2.2250738585072014e-308, " 2.2250738585072014D-308"},
    };
    // The largest double shows why the exact form exists: its 16-digit text,
    // 1.797693134862316D+308, is rounded up past the range and could not be read back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = number_text(c.value, NumberDigits::exact);
        EXPECT_EQ(text, c.text);
        const DecimalReading back = read_decimal(text);
        EXPECT_FALSE(back.out_of_range);
        // Exact equality on purpose, as EXPECT_DOUBLE_EQ would let a neighbouring double pass.
        EXPECT_EQ(back.value, c.value);
    }
    // The screen keeps 16 digits.
    EXPECT_EQ(number_text(1.7976931348623157e308), " 1.797693134862316D+308");
}

}  // namespace
}  // namespace miv
