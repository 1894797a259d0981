/*
 * Checks that show_banner prints the banner file as one run of characters, where line ends do not
 * move the cursor and new rows come from wrapping after column 80, and that it then waits for a
 * key and returns it.
 */
#include "shell/banner.h"

#include <gtest/gtest.h>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(Banner, EightyCharacterLinesFillOneRowEach) {
    TempDir dir;
    std::vector<std::string> lines;
    for (int r = 1; r <= 24; ++r) lines.push_back(std::string(80, static_cast<char>('a' + r - 1)));
    ASSERT_TRUE(dos::write_lines("miv.ban", lines));
    HeadlessScreen h;
    h.press_char('q');
    EXPECT_EQ(show_banner(h.tk), Key::ordinary('q'));
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(h.text(r), lines[r - 1]) << r;
    EXPECT_EQ(h.text(25), std::string(80, ' '));
    EXPECT_EQ(h.keyboard.remaining(), 0u);
}

TEST(Banner, ShortLinesJoinAndLongOnesWrap) {
    TempDir dir;
    // The first two lines join to 7 characters, so 73 of the 85 signs fill row 1 and 12 go on to
    // row 2.
    ASSERT_TRUE(dos::write_bytes("MIV.BAN", "MIV\r\n 1.4\r\n" + std::string(85, '=') + "\r\n"));
    HeadlessScreen h;
    h.press_char(' ');
    show_banner(h.tk);
    EXPECT_EQ(h.text(1, 1, 10), "MIV 1.4===");
    EXPECT_EQ(h.text(2, 1, 13), std::string(12, '=') + " ");
}

TEST(Banner, CodePageBytesShowAsTheirGlyphs) {
    TempDir dir;
    // Each byte fills one cell, with its glyph from code page 437.
    ASSERT_TRUE(dos::write_bytes("miv.ban", "\xC9\xCD\xBB \xAF\r\n"));
    HeadlessScreen h;
    h.press_char(' ');
    show_banner(h.tk);
    EXPECT_EQ(h.text(1, 1, 5), "╔═╗ »");
}

TEST(Banner, WithoutTheFileNothingIsShownAndNoKeyIsAwaited) {
    TempDir dir;
    HeadlessScreen h;  // no keys: waiting would throw
    show_banner(h.tk);
    EXPECT_EQ(h.text(1), std::string(80, ' '));
}

}  // namespace
}  // namespace miv
