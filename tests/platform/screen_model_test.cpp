#include "platform/terminal/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

TEST(ScreenModel, PrintWrapsAtColumn80AndLineBreaksGoToColumn1) {
    ScreenModel screen;
    screen.set_colors(Colors{14, 1});
    screen.locate(3, 78);
    screen.print("abcd");
    EXPECT_EQ(screen.row_text(3).substr(77), "abc");
    EXPECT_EQ(screen.row_text(4).substr(0, 2), "d ");
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 2);
    EXPECT_EQ(screen.cell(4, 1), (Cell{'d', 14, 1}));

    screen.print_line("\xDA\xC4");  // CP437 frame bytes are read back as they were written
    EXPECT_EQ(screen.row_text(4).substr(0, 9), "d┌─  ");  // ┌ and ─ are 3 bytes of UTF-8
    EXPECT_EQ(screen.char_at(4, 2), 0xDA);
    EXPECT_EQ(screen.cursor_row(), 5);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenModel, AFullRowWithALineBreakMovesDownOneRow) {
    ScreenModel screen;
    screen.print_line(std::string(kScreenColumns, 'a'));
    screen.print_line("b");
    EXPECT_EQ(screen.row_text(2), "b" + std::string(79, ' '));
    EXPECT_EQ(screen.cursor_row(), 3);
    screen.print(std::string(kScreenColumns, 'c'));
    screen.print("d");  // only more text wraps
    EXPECT_EQ(screen.row_text(4).substr(0, 2), "d ");
}

TEST(ScreenModel, TheBottomRowScrollsOnlyWhenTextGoesPastIt) {
    ScreenModel screen;
    for (int r = 1; r <= kScreenRows; ++r) {
        screen.locate(r, 1);
        screen.print(std::string(kScreenColumns, static_cast<char>('a' + r - 1)));
    }
    // Filling the last cell leaves the screen as it is.
    EXPECT_EQ(screen.row_text(1), std::string(80, 'a'));
    EXPECT_EQ(screen.row_text(25), std::string(80, 'y'));

    // The next character goes to a fresh bottom row, blank in the current colors.
    screen.set_colors(Colors{2, 4});
    screen.print("z");
    EXPECT_EQ(screen.row_text(1), std::string(80, 'b'));
    EXPECT_EQ(screen.row_text(24), std::string(80, 'y'));
    EXPECT_EQ(screen.row_text(25), "z" + std::string(79, ' '));
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 2, 4}));

    screen.locate(25, 5);
    screen.print_line("end");
    EXPECT_EQ(screen.row_text(24), "z   end" + std::string(73, ' '));
    EXPECT_EQ(screen.row_text(25), std::string(80, ' '));
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenModel, ClearUsesTheCurrentColorsAndHomesTheCursor) {
    ScreenModel screen;
    screen.locate(10, 10);
    screen.print("x");
    screen.set_colors(Colors{17, 3});  // 16 and above blink
    screen.clear();
    EXPECT_EQ(screen.cell(10, 10), (Cell{' ', 17, 3}));
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 17, 3}));
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);

    screen.set_colors(Colors{7, 9});  // backgrounds beyond 7 fold back into 0-7
    EXPECT_EQ(screen.background_color(), 1);

    screen.bell();
    screen.bell();
    EXPECT_EQ(screen.bell_count(), 2);
}

}  // namespace
}  // namespace miv
