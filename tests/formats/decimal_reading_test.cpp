/*
 * Checks how a number is read from the start of a text: its value, how many characters it took,
 * and whether it was too large. The tables cover blanks inside numbers, both exponent letters and
 * incomplete exponents, then overflow, the sign of zero and the locale.
 */
#include "formats/decimal_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace miv {
namespace {

struct ReadingCase {
    std::string text;
    double value;
    // Counts blanks inside the number but not those after it: " 1 2 . 5 " has nine characters and
    // gives 8. An exponent without digits is given back, so "1E--5" gives 1.
    std::size_t consumed;
};

TEST(DecimalReading, ReadsSignsPointsExponentsAndStopsAtJunk) {
    const ReadingCase cases[] = {
        {"12", 12, 2},
        {"-12", -12, 3},
        {"+.5", 0.5, 3},
        {"7.", 7, 2},
        {" 1 2 . 5 ", 12.5, 8},
        {"- 3", -3, 3},
        {"2.54E2", 254, 6},
        {"2.54e-2", 0.0254, 7},
        {"1D+20", 1e20, 5},
        {"1d3", 1000, 3},
        {"1 E - 0 5", 1e-5, 9},
        {"12kg", 12, 2},
        {"1.2.3", 1.2, 3},
        {"1E--5", 1, 1},
        {"1E", 1, 1},
        {"1E=5", 1, 1},
        {"3.333333333333333333333E-01", 1.0 / 3.0, 27},
        {"", 0, 0},
        {"   ", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
        {"kg 12", 0, 0},
        {"E5", 0, 0},
        {"1E-999", 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        DecimalReading r = read_decimal(c.text);
        EXPECT_DOUBLE_EQ(r.value, c.value);
        EXPECT_FALSE(r.out_of_range);
        EXPECT_EQ(r.consumed, c.consumed);
    }
}

TEST(DecimalReading, ReportsNumbersBeyondTheRange) {
    // In the last text the zeros of the mantissa carry the value past the largest double, though
    // E300 alone would fit.
    for (const char* text : {"1E999", "-1D400",
                             "1"
                             "000000000000000000000000000000000000000E300"}) {
        SCOPED_TRACE(text);
        DecimalReading r = read_decimal(text);
        EXPECT_TRUE(r.out_of_range);
        EXPECT_EQ(r.value, 0.0);
    }
    EXPECT_FALSE(read_decimal("1.7976931348623157E308").out_of_range);
}

TEST(DecimalReading, KeepsTheSignOfZeroAndIgnoresTheLocale) {
    // -0.0 == 0.0 holds, so only the sign bit can show the difference.
    EXPECT_TRUE(std::signbit(read_decimal("-0").value));
    // A locale with a decimal comma must not change what "." means.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = previous ? previous : "C";
    // A null result means this locale is not installed, and the comparison is skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_DOUBLE_EQ(read_decimal("2.5").value, 2.5);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace miv
