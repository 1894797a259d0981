/*
 * Puts values through number_display_text under the decimals settings, with the exponent form off
 * and on, and compares whole texts. The plain form cuts surplus digits and the exponent form
 * rounds them: -1.239 at two decimals is -1.23 or -1.24E+00. A value whose plain text already has
 * an exponent skips the exponent mask and is cut instead. The last test steps DisplaySettings
 * through its keys and checks the tokens shown for it.
 */
#include "numbers/number_display.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace miv {
namespace {

// This is also the column order of both arrays in DisplayRow, so moving an entry here means moving
// that column in each row below.
constexpr std::array<Decimals, 6> kDecimals = {Decimals::all, Decimals::six, Decimals::three,
                                               Decimals::two, Decimals::one, Decimals::zero};

struct DisplayRow {
    const char* name;
    double value;
    std::array<const char*, 6> plain;     // "EXPOFF", by kDecimals
    std::array<const char*, 6> exponent;  // "EXPON ", by kDecimals
};

// The first character of each text is the sign, a blank or a minus. A plain text has no zero
// before the point, and a cut to no decimals keeps the point: 3.75 becomes 3. and .005 a lone
// point, while 100 has none to keep. Where the exponent mask applies, DECALL shows the same six
// decimals as DEC6.
const DisplayRow kRows[] = {
    {"zero",
     0.0,
     {" 0", " 0", " 0", " 0", " 0", " 0"},
     {" 0.000000E+00", " 0.000000E+00", " 0.000E+00", " 0.00E+00", " 0.0E+00", " 0.E+00"}},
    {"negative zero",
     -0.0,
     {" 0", " 0", " 0", " 0", " 0", " 0"},
     {" 0.000000E+00", " 0.000000E+00", " 0.000E+00", " 0.00E+00", " 0.0E+00", " 0.E+00"}},
    {"3.75",
     3.75,
     {" 3.75", " 3.75", " 3.75", " 3.75", " 3.7", " 3."},
     {" 3.750000E+00", " 3.750000E+00", " 3.750E+00", " 3.75E+00", " 3.8E+00", " 4.E+00"}},
    {"100",
     100,
     {" 100", " 100", " 100", " 100", " 100", " 100"},
     {" 1.000000E+02", " 1.000000E+02", " 1.000E+02", " 1.00E+02", " 1.0E+02", " 1.E+02"}},
    {".005",
     0.005,
     {" .005", " .005", " .005", " .00", " .0", " ."},
     {" 5.000000E-03", " 5.000000E-03", " 5.000E-03", " 5.00E-03", " 5.0E-03", " 5.E-03"}},
    {"-1.239",
     -1.239,
     {"-1.239", "-1.239", "-1.239", "-1.23", "-1.2", "-1."},
     {"-1.239000E+00", "-1.239000E+00", "-1.239E+00", "-1.24E+00", "-1.2E+00", "-1.E+00"}},
    {"12345.678",
     12345.678,
     {" 12345.678", " 12345.678", " 12345.678", " 12345.67", " 12345.6", " 12345."},
     {" 1.234568E+04", " 1.234568E+04", " 1.235E+04", " 1.23E+04", " 1.2E+04", " 1.E+04"}},
    {"one third",
     1.0 / 3.0,
     {" .3333333333333333", " .333333", " .333", " .33", " .3", " ."},
     {" 3.333333E-01", " 3.333333E-01", " 3.333E-01", " 3.33E-01", " 3.3E-01", " 3.E-01"}},
    // A plain text that is already in exponent form keeps it, whatever the setting.
    {"1D+20",
     1e20,
     {" 1E+20", " 1E+20", " 1E+20", " 1E+20", " 1E+20", " 1E+20"},
     {" 1E+20", " 1E+20", " 1E+20", " 1E+20", " 1E+20", " 1E+20"}},
    {"-1.5D+20",
     -1.5e20,
     {"-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.E+20"},
     {"-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.5E+20", "-1.E+20"}},
    {"6.67D-21",
     6.666666666666667e-21,
     {" 6.666666666666667E-21", " 6.666666E-21", " 6.666E-21", " 6.66E-21", " 6.6E-21", " 6.E-21"},
     {" 6.666666666666667E-21", " 6.666666E-21", " 6.666E-21", " 6.66E-21", " 6.6E-21", " 6.E-21"}},
    // Small but plain: the fraction is cut to zeros; the float rounding shows in DEC0.
    {"2.5E-7",
     2.5e-7,
     {" .00000025", " .000000", " .000", " .00", " .0", " ."},
     {" 2.500000E-07", " 2.500000E-07", " 2.500E-07", " 2.50E-07", " 2.5E-07", " 2.E-07"}},
};

TEST(NumberDisplay, EveryDecimalsAndExponentialSetting) {
    for (const DisplayRow& row : kRows) {
        for (std::size_t i = 0; i < kDecimals.size(); ++i) {
            // The same two checks serve 12 rows by 6 settings, so a failure must name its row and
            // setting.
            SCOPED_TRACE(std::string(row.name) + " with " +
                         std::string(screen_token(kDecimalsTokens, kDecimals[i])));
            EXPECT_EQ(number_display_text(row.value, kDecimals[i], false), row.plain[i]);
            EXPECT_EQ(number_display_text(row.value, kDecimals[i], true), row.exponent[i]);
        }
    }
}

TEST(NumberDisplay, CutsNeverRounds) {
    EXPECT_EQ(number_display_text(2.99999, Decimals::two, false), " 2.99");
    // Rounding would give -.1. The minus stays although the digits left are zeros, unlike negative
    // zero itself, which shows as 0 without a sign.
    EXPECT_EQ(number_display_text(-0.0999, Decimals::one, false), "-.0");
}

TEST(NumberDisplay, ExponentMaskRoundsHalvesAwayFromZero) {
    // 12.5, 2.5 and 1.125 are exact in binary and so true ties: rounding halves to the even digit
    // would give 1.2E+01, 2.E+00 and 1.12E+00. 9.9996 rounds up to 10.000, which must be rewritten
    // as 1.000 with the exponent one higher.
    const struct {
        double value;
        Decimals decimals;
        const char* shown;
    } cases[] = {
        {12.5, Decimals::one, " 1.3E+01"},
        {-12.5, Decimals::one, "-1.3E+01"},
        {2.5, Decimals::zero, " 3.E+00"},
        {1.125, Decimals::two, " 1.13E+00"},
        {0.375, Decimals::one, " 3.8E-01"},
        {9.9996, Decimals::three, " 1.000E+01"},  // the carry reaches the exponent
        {-9.99999, Decimals::zero, "-1.E+01"},
        {1.0 / 3.0, Decimals::all, " 3.333333E-01"},
        {1e-16, Decimals::two, " 1.00E-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(number_display_text(c.value, c.decimals, true), c.shown);
    }
}

TEST(NumberDisplay, HandEditedTokens) {
    // No decimals mask: the plain form keeps every digit, the exponent form has nothing to show.
    EXPECT_EQ(number_display_text(3.75, Decimals::hand_edited, false), " 3.75");
    // Not even the sign column is left.
    EXPECT_EQ(number_display_text(3.75, Decimals::hand_edited, true), "");
    // 1e20 brings its own exponent, so the missing mask does not blank it.
    EXPECT_EQ(number_display_text(1e20, Decimals::hand_edited, true), " 1E+20");
}

TEST(NumberDisplay, SettingKeys) {
    DisplaySettings settings;
    // From three, six steps pass the wrap from DEC0 to DECALL and end where they began.
    settings.decimals = Decimals::three;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        cycle_decimals(settings);
        seen.push_back(decimals_screen_token(settings));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"DEC2  ", "DEC1  ", "DEC0  ", "DECALL", "DEC6  ",
                                              "DEC3  "}));
    settings.decimals = Decimals::hand_edited;
    // A hand-edited token is shown as stored, even at seven characters, and the key goes from it
    // to DECALL.
    settings.hand_edited_decimals = "DECLOTS";
    EXPECT_EQ(decimals_screen_token(settings), "DECLOTS");
    cycle_decimals(settings);
    EXPECT_EQ(decimals_screen_token(settings), "DECALL");

    settings.exponential = false;
    toggle_exponential(settings);
    EXPECT_EQ(exponential_screen_token(settings), "EXPON ");
    toggle_exponential(settings);
    EXPECT_EQ(exponential_screen_token(settings), "EXPOFF");
}

}  // namespace
}  // namespace miv
