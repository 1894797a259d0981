#include "screen/window_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/shell/fatal_stop.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Fills every row with its own letter so restored and blanked cells are easy to tell apart.
void fill_screen(HeadlessScreen& h) {
    for (int r = 1; r <= kScreenRows; ++r) {
        h.screen.locate(r, 1);
        h.screen.print(std::string(kScreenColumns, static_cast<char>('a' + r - 1)));
    }
}

std::string screen_text(const HeadlessScreen& h) {
    std::string all;
    for (int r = 1; r <= kScreenRows; ++r) all += h.text(r) + "\n";
    return all;
}

TEST(WindowStack, FrameCoversInnerSizePlusTwo) {
    HeadlessScreen h;
    int win = -1;
    open_window(h.tk, win, 12, 1, 56, 1, SaveUnder::erasable);
    EXPECT_EQ(win, 1);
    EXPECT_EQ(h.text(1, 11, 70), " ┌" + repeat("─", 56) + "┐ ");
    EXPECT_EQ(h.text(2, 11, 13), " │ ");
    EXPECT_EQ(h.text(2, 68, 70), " │ ");
    EXPECT_EQ(h.text(3, 11, 70), " └" + repeat("─", 56) + "┘ ");
    EXPECT_EQ(h.text(4), std::string(80, ' '));
    const WindowEntry& e = h.tk.windows.entry(1);
    EXPECT_EQ((std::array{e.column, e.row, e.width, e.height}), (std::array{12, 1, 58, 3}));
    EXPECT_EQ(e.save_flag, SaveUnder::erasable);
}

TEST(WindowStack, OpeningWithoutSaveOrClearShowsWhatWasThere) {
    HeadlessScreen h;
    fill_screen(h);
    int win = 0;
    open_window(h.tk, win, 1, 1, 3, 1, SaveUnder::none);
    EXPECT_EQ(h.text(2, 1, 6), "│bbb│b");
    open_window(h.tk, win, 1, 4, 3, 1, SaveUnder::none, Clear::yes);
    EXPECT_EQ(h.text(5, 1, 6), "│   │e");
}

TEST(WindowStack, SaveUnderRestoresCharactersInNormalColors) {
    HeadlessScreen h;
    h.screen.locate(5, 10);
    h.tk.set_highlight_colors();
    h.screen.print("HIGHLIGHTED");
    h.tk.set_normal_colors();
    ASSERT_TRUE(h.highlighted(5, 10));

    int win = 0;
    open_window(h.tk, win, 8, 4, 20, 3, SaveUnder::saved);
    EXPECT_EQ(h.text(5, 9, 28), std::string(20, ' '));  // saving clears the interior
    close_window(h.tk, win);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(h.text(5, 10, 20), "HIGHLIGHTED");
    EXPECT_EQ(h.text(4, 8, 29), std::string(22, ' '));
    for (int c = 10; c <= 20; ++c) EXPECT_TRUE(h.normal(5, c)) << c;
    EXPECT_EQ(h.tk.windows.stack_pointer, 1);
}

// A saves, B does not, C saves; they overlap, and close in reverse order.
TEST(WindowStack, StackedWindowsRestoreInReverseOrder) {
    for (const Erase erase_b : {Erase::no, Erase::yes}) {
        SCOPED_TRACE(erase_b == Erase::yes ? "erase" : "keep");
        HeadlessScreen h;
        fill_screen(h);
        const std::string original = screen_text(h);
        int a = 0, b = 0, c = 0;
        open_window(h.tk, a, 2, 2, 50, 14, SaveUnder::saved);  // B lies inside A
        open_window(h.tk, b, 10, 5, 30, 6, SaveUnder::erasable, Clear::yes);
        h.screen.locate(7, 12);
        h.screen.print("inside B");
        const std::string with_b = screen_text(h);
        open_window(h.tk, c, 20, 8, 40, 7, SaveUnder::saved);
        EXPECT_EQ((std::array{a, b, c}), (std::array{1, 2, 3}));
        EXPECT_EQ(h.tk.windows.stack_pointer, 1 + 16 + 9);

        int win = 0;
        close_window(h.tk, win);
        EXPECT_EQ(win, 2);
        EXPECT_EQ(screen_text(h), with_b);

        close_window(h.tk, win, erase_b);
        EXPECT_EQ(win, 1);
        if (erase_b == Erase::yes) {
            EXPECT_EQ(h.text(5, 10, 41), std::string(32, ' '));
            EXPECT_EQ(h.text(7, 10, 41), std::string(32, ' '));
            EXPECT_EQ(h.text(12, 10, 41), std::string(32, ' '));
        } else {
            EXPECT_EQ(screen_text(h), with_b);
        }

        close_window(h.tk, win);
        EXPECT_EQ(win, 0);
        EXPECT_EQ(screen_text(h), original);
        EXPECT_EQ(h.tk.windows.stack_pointer, 1);
    }
}

TEST(WindowStack, EraseActsOnlyOnAnErasableWindow) {
    struct Case {
        SaveUnder save_under;
        const char* expected_row2;
    };
    // A saved window restores what was under it; SaveUnder::none leaves the window standing.
    for (const Case& t : {Case{SaveUnder::saved, "bbbbbbb"}, Case{SaveUnder::none, "b│   │b"},
                          Case{SaveUnder::erasable, "b     b"}}) {
        SCOPED_TRACE(t.expected_row2);
        HeadlessScreen h;
        fill_screen(h);
        int win = 0;
        open_window(h.tk, win, 2, 1, 3, 1, t.save_under, Clear::yes);
        win = 0;
        close_window(h.tk, win, Erase::yes);
        EXPECT_EQ(h.text(2, 1, 7), t.expected_row2);
        EXPECT_EQ(h.tk.windows.level, 0);
    }
}

TEST(WindowStack, NumberZeroMeansTopmost) {
    HeadlessScreen h;
    fill_screen(h);
    int a = 0, b = 0;
    open_window(h.tk, a, 1, 1, 10, 3, SaveUnder::erasable);
    open_window(h.tk, b, 40, 10, 5, 2, SaveUnder::erasable);
    int win = 0;
    clear_window(h.tk, win);
    EXPECT_EQ(win, 2);
    EXPECT_EQ(h.text(11, 41, 45), "     ");
    EXPECT_EQ(h.text(2, 2, 11), std::string(10, 'b'));  // the lower window is untouched

    close_all_windows(h.tk);
    EXPECT_EQ(h.tk.windows.level, 0);
    EXPECT_EQ(h.text(10, 40, 46), "┌─────┐");  // closed without erasing
    // Numbers are reused after closing.
    open_window(h.tk, win, 1, 20, 2, 1, SaveUnder::erasable);
    EXPECT_EQ(win, 1);
}

TEST(WindowStack, LocateAndDividerAreWindowRelative) {
    HeadlessScreen h;
    int win = 0;
    open_window(h.tk, win, 5, 3, 20, 4, SaveUnder::erasable, Clear::yes);
    window_locate(h.tk, win, 1, 1);
    EXPECT_EQ(h.screen.cursor_row(), 4);
    EXPECT_EQ(h.screen.cursor_column(), 6);

    int column = 10;
    draw_divider(h.tk, win, column);
    EXPECT_EQ(column, 15);
    std::string line;
    for (int r = 3; r <= 8; ++r) line += h.text(r, 15, 15);
    EXPECT_EQ(line, "┬││││┴");
}

TEST(WindowStack, ClearRowsBlanksFromTheRowDown) {
    HeadlessScreen h;
    fill_screen(h);
    clear_rows(h.tk, 4, 80);
    EXPECT_EQ(h.text(3), std::string(80, 'c'));
    for (int r = 4; r <= 25; ++r) EXPECT_EQ(h.text(r), std::string(80, ' ')) << r;

    clear_rows(h.tk, 1, 17);
    EXPECT_EQ(h.text(2), std::string(17, ' ') + std::string(63, 'b'));
}

TEST(WindowStack, LimitsStopInsteadOfOverrunning) {
    HeadlessScreen h;
    int win = 0;
    for (int i = 0; i < kMaxWindows; ++i) open_window(h.tk, win, 1, 1, 1, 1, SaveUnder::erasable);
    EXPECT_THROW(open_window(h.tk, win, 1, 1, 1, 1, SaveUnder::erasable), FatalStop);

    HeadlessScreen rows;
    open_window(rows.tk, win, 1, 1, 10, 18, SaveUnder::saved);  // 20 rows saved
    EXPECT_THROW(open_window(rows.tk, win, 1, 1, 10, 4, SaveUnder::saved), FatalStop);
    open_window(rows.tk, win, 1, 1, 10, 3, SaveUnder::saved);  // exactly 25 is allowed
    EXPECT_EQ(rows.tk.windows.stack_pointer, 26);

    HeadlessScreen none;
    close_window(none.tk, win, Erase::yes);  // nothing open: harmless
    EXPECT_EQ(win, 0);
    EXPECT_EQ(none.tk.windows.stack_pointer, 1);
}

}  // namespace
}  // namespace miv
