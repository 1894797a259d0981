#include "platform/text/cp437.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(Cp437, GlyphsTheScreensUse) {
    const std::pair<std::uint8_t, const char*> glyphs[] = {
        {1, "☺"},   {3, "♥"},   {16, "►"},  {24, "↑"},  {31, "▼"},  {127, "⌂"}, {128, "Ç"},
        {175, "»"}, {176, "░"}, {179, "│"}, {186, "║"}, {191, "┐"}, {192, "└"}, {196, "─"},
        {201, "╔"}, {205, "═"}, {217, "┘"}, {218, "┌"}, {219, "█"}, {227, "π"}, {230, "µ"},
        {241, "±"}, {246, "÷"}, {248, "°"}, {251, "√"}, {253, "²"}, {254, "■"}};
    for (const auto& [byte, text] : glyphs) {
        EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(byte))), text) << int(byte);
    }
}

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), byte) << b;
    }
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all)), all);
}

TEST(Cp437, KeyboardLookalikesAndMissingCharacters) {
    EXPECT_EQ(unicode_to_cp437(U'μ'), 0xE6);
    EXPECT_EQ(unicode_to_cp437(U'Ω'), 0xEA);
    EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
    EXPECT_EQ(utf8_to_cp437("5 €"), "5 ?");
}

}  // namespace
}  // namespace miv

namespace miv {
namespace {

TEST(Cp437, AUtf8LineIsTurnedIntoCp437AndAnyOtherLineKept) {
    using Kind = Cp437Line::Kind;
    struct Case {
        std::string line;
        Kind kind;
        std::string cp437;  // what out holds when converted
        char32_t missing;   // for no_form
    };
    const Case cases[] = {
        {"inches\tcm", Kind::cp437, "", 0},
        {"\xF8"
         "C",
         Kind::cp437, "", 0},  // CP437 already: not UTF-8
        {"°C\tµm Ω", Kind::converted,
         "\xF8"
         "C\t\xE6m \xEA",
         0},
        {"μm Ω", Kind::converted, "\xE6m \xEA", 0},  // Greek mu, ohm sign
        {"°F 😀 ☃", Kind::no_form, "", U'😀'},         // the first character without a form
        {"♪", Kind::no_form, "", U'♪'},              // only the control code 13 shows it
        {"\xC0\xAF", Kind::cp437, "", 0},            // an overlong form is no UTF-8
        {"\xED\xA0\x80", Kind::cp437, "", 0},        // nor is a surrogate
        {"°\xE6", Kind::cp437, "", 0},               // nor a line that is only partly UTF-8
    };
    for (const Case& c : cases) {
        std::string out = "before";
        Cp437Line result = utf8_line_to_cp437(c.line, out);
        EXPECT_EQ(result.kind, c.kind) << c.line;
        if (c.kind == Kind::converted) {
            EXPECT_EQ(out, c.cp437) << c.line;
        }
        if (c.kind == Kind::no_form) {
            EXPECT_EQ(result.missing, c.missing) << c.line;
        }
    }
}

}  // namespace
}  // namespace miv
