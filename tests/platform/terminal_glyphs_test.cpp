/*
 * Checks how CP437 bytes become something a terminal can show: a letter of its line-drawing set, a
 * printable ASCII look-alike, or UTF-8. A byte with no line-drawing letter gives nullopt, while
 * the look-alike exists for all 256 values.
 */
#include "platform/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(TerminalGlyphs, FramesUseTheLineDrawingSetInSingleAndDoubleLines) {
    // Single and double lines share letters, since the set has one line style: 218 and 201 both
    // give 'l'.
    const std::pair<std::uint8_t, char> frames[] = {
        {218, 'l'}, {191, 'k'}, {192, 'm'}, {217, 'j'}, {196, 'q'}, {179, 'x'},
        {201, 'l'}, {187, 'k'}, {200, 'm'}, {188, 'j'}, {205, 'q'}, {186, 'x'},
        {195, 't'}, {180, 'u'}, {194, 'w'}, {193, 'v'}, {197, 'n'}, {248, 'f'},
        {213, 'l'}, {190, 'j'}, {208, 'v'}, {215, 'n'}, {177, 'a'}, {219, '0'},
        {241, 'g'}, {242, 'z'}, {243, 'y'}, {227, '{'}, {250, '~'}, {7, '~'}};
    for (const auto& [byte, letter] : frames)
        EXPECT_EQ(line_drawing_letter(byte), letter) << int(byte);
    EXPECT_EQ(line_drawing_letter('A'), std::nullopt);
    EXPECT_EQ(line_drawing_letter(175), std::nullopt);
}

TEST(TerminalGlyphs, EveryByteHasAPrintableLookalike) {
    for (int b = 0; b < 256; ++b) {
        char c = ascii_lookalike(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(c >= ' ' && c <= '~') << b;
        if (b >= 32 && b < 127) {
            EXPECT_EQ(c, static_cast<char>(b));
        }
    }
    // The flag chooses the route: false gives look-alikes, true gives UTF-8.
    EXPECT_EQ(cp437_for_terminal("\xaf\xfb\xf6\xe3\x82\xc4\xb3", false), ">V/pe-|");
    EXPECT_EQ(cp437_for_terminal("\xaf\xfb", true), "»√");
}

}  // namespace
}  // namespace miv
