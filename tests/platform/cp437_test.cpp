#include "platform/cp437.h"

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
