/*
 * Checks how windows are opened, stacked and closed, mostly over a screen filled with known
 * letters so that restored, blanked and untouched cells differ. The toolkit's window stack holds
 * the level, an entry for each open window and a pointer into a limited area of saved rows.
 * open_window adds to it and returns a guard; close_window, close_all_windows and the guard take
 * windows off again. The WindowStack tests work mainly through the free functions, the WindowGuard
 * tests through the rules of ownership.
 */
#include "screen/window_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/shell/fatal_stop.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

// Takes a string, not a char, because a frame glyph does not fit in one char.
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
    // At is the outer corner and Size the inner size: this window takes columns 12 to 69 and rows
    // 1 to 3, and its entry keeps the outer 58 by 3.
    const Window win = open_window(h.tk, At{12, 1}, Size{56, 1}, SaveUnder::erasable);
    EXPECT_EQ(win.number(), 1);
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
    const Window a = open_window(h.tk, At{1, 1}, Size{3, 1}, SaveUnder::none);
    EXPECT_EQ(h.text(2, 1, 6), "│bbb│b");
    const Window b = open_window(h.tk, At{1, 4}, Size{3, 1}, SaveUnder::none, Clear::yes);
    EXPECT_EQ(h.text(5, 1, 6), "│   │e");
}

TEST(WindowStack, SaveUnderRestoresCharactersInNormalColors) {
    HeadlessScreen h;
    h.screen.locate(5, 10);
    h.tk.set_highlight_colors();
    h.screen.print("HIGHLIGHTED");
    h.tk.set_normal_colors();
    ASSERT_TRUE(h.highlighted(5, 10));

    // Covers columns 8 to 29 of rows 4 to 8, with the highlighted text inside. Closing brings back
    // the characters but not their colors, and the stack pointer returns to 1, its value when no
    // rows are saved.
    Window win = open_window(h.tk, At{8, 4}, Size{20, 3}, SaveUnder::saved);
    EXPECT_EQ(h.text(5, 9, 28), std::string(20, ' '));  // saving clears the interior
    win.close();
    EXPECT_EQ(h.tk.windows.level, 0);
    EXPECT_EQ(h.text(5, 10, 20), "HIGHLIGHTED");
    EXPECT_EQ(h.text(4, 8, 29), std::string(22, ' '));
    for (int c = 10; c <= 20; ++c) EXPECT_TRUE(h.normal(5, c)) << c;
    EXPECT_EQ(h.tk.windows.stack_pointer, 1);
}

// A saves, B does not, C saves; they overlap, and close in reverse order.
TEST(WindowStack, StackedWindowsRestoreInReverseOrder) {
    // B saves nothing, so closing it can blank its area or leave it as it is. Either way A's saved
    // rows include that area, and closing A brings the original back.
    for (const Erase erase_b : {Erase::no, Erase::yes}) {
        SCOPED_TRACE(erase_b == Erase::yes ? "erase" : "keep");
        HeadlessScreen h;
        fill_screen(h);
        const std::string original = screen_text(h);
        const Window a =
            open_window(h.tk, At{2, 2}, Size{50, 14}, SaveUnder::saved);  // B lies inside A
        const Window b = open_window(h.tk, At{10, 5}, Size{30, 6}, SaveUnder::erasable, Clear::yes);
        h.screen.locate(7, 12);
        h.screen.print("inside B");
        const std::string with_b = screen_text(h);
        const Window c = open_window(h.tk, At{20, 8}, Size{40, 7}, SaveUnder::saved);
        EXPECT_EQ((std::array{a.number(), b.number(), c.number()}), (std::array{1, 2, 3}));
        // The pointer starts at 1 and moves by the outer height of each saving window: 14 + 2 for
        // A, 7 + 2 for C, nothing for B.
        EXPECT_EQ(h.tk.windows.stack_pointer, 1 + 16 + 9);

        // close_window takes the top window, here C. The guards later find their windows closed
        // already and do nothing at the end of the scope.
        close_window(h.tk);
        EXPECT_EQ(h.tk.windows.level, 2);
        EXPECT_EQ(screen_text(h), with_b);

        close_window(h.tk, erase_b);
        EXPECT_EQ(h.tk.windows.level, 1);
        if (erase_b == Erase::yes) {
            // Rows 5, 7 and 12 are B's top frame, an inner row and its bottom frame; erasing
            // blanks the frame as well.
            EXPECT_EQ(h.text(5, 10, 41), std::string(32, ' '));
            EXPECT_EQ(h.text(7, 10, 41), std::string(32, ' '));
            EXPECT_EQ(h.text(12, 10, 41), std::string(32, ' '));
        } else {
            EXPECT_EQ(screen_text(h), with_b);
        }

        close_window(h.tk);
        EXPECT_EQ(h.tk.windows.level, 0);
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
        const Window win = open_window(h.tk, At{2, 1}, Size{3, 1}, t.save_under, Clear::yes);
        close_window(h.tk, Erase::yes);
        EXPECT_EQ(h.text(2, 1, 7), t.expected_row2);
        EXPECT_EQ(h.tk.windows.level, 0);
    }
}

TEST(WindowStack, ClearingAWindowLeavesTheOthersAndNumbersAreReused) {
    HeadlessScreen h;
    fill_screen(h);
    const Window a = open_window(h.tk, At{1, 1}, Size{10, 3}, SaveUnder::erasable);
    const Window b = open_window(h.tk, At{40, 10}, Size{5, 2}, SaveUnder::erasable);
    clear_window(h.tk, b);
    EXPECT_EQ(h.text(11, 41, 45), "     ");
    EXPECT_EQ(h.text(2, 2, 11), std::string(10, 'b'));  // the lower window is untouched

    // Empties the stack without blanking, even for erasable windows. The guards a and b outlive
    // their windows here, and the next window opened gets number 1 again, as a had.
    close_all_windows(h.tk);
    EXPECT_EQ(h.tk.windows.level, 0);
    EXPECT_EQ(h.text(10, 40, 46), "┌─────┐");  // closed without erasing
    // Numbers are reused after closing.
    const Window again = open_window(h.tk, At{1, 20}, Size{2, 1}, SaveUnder::erasable);
    EXPECT_EQ(again.number(), 1);
}

TEST(WindowStack, LocateAndDividerAreWindowRelative) {
    HeadlessScreen h;
    const Window win = open_window(h.tk, At{5, 3}, Size{20, 4}, SaveUnder::erasable, Clear::yes);
    // Position 1, 1 is the first cell inside the frame: row 3 + 1, column 5 + 1.
    window_locate(h.tk, win, At{1, 1});
    EXPECT_EQ(h.screen.cursor_row(), 4);
    EXPECT_EQ(h.screen.cursor_column(), 6);

    // Returns the screen column, 5 + 10 = 15. The divider joins both frame lines, so an inner
    // height of 4 gives six cells, rows 3 to 8.
    EXPECT_EQ(draw_divider(h.tk, win, 10), 15);
    std::string line;
    for (int r = 3; r <= 8; ++r) line += h.text(r, 15, 15);
    EXPECT_EQ(line, "┬││││┴");
}

TEST(WindowStack, ClearRowsBlanksFromTheRowDown) {
    HeadlessScreen h;
    fill_screen(h);
    clear_rows(h.tk, {.first_row = 4, .columns = 80});
    EXPECT_EQ(h.text(3), std::string(80, 'c'));
    for (int r = 4; r <= 25; ++r) EXPECT_EQ(h.text(r), std::string(80, ' ')) << r;

    clear_rows(h.tk, {.first_row = 1, .columns = 17});
    EXPECT_EQ(h.text(2), std::string(17, ' ') + std::string(63, 'b'));
}

TEST(WindowStack, LimitsStopInsteadOfOverrunning) {
    HeadlessScreen h;
    // Keeps the guards alive; a guard dropped in the loop would close its window at once and the
    // limit would not be reached.
    std::vector<Window> open;
    for (int i = 0; i < kMaxWindows; ++i) {
        open.push_back(open_window(h.tk, At{1, 1}, Size{1, 1}, SaveUnder::erasable));
    }
    EXPECT_THROW((void)open_window(h.tk, At{1, 1}, Size{1, 1}, SaveUnder::erasable), FatalStop);

    HeadlessScreen rows;
    const Window twenty =
        open_window(rows.tk, At{1, 1}, Size{10, 18}, SaveUnder::saved);  // 20 rows saved
    // With 20 rows in use, 4 + 2 more would make 26, one over the 25 that fit. The refused window
    // takes up no room: the next one needs 3 + 2 rows, still fits, and moves the pointer from 21
    // to 26.
    EXPECT_THROW((void)open_window(rows.tk, At{1, 1}, Size{10, 4}, SaveUnder::saved), FatalStop);
    const Window five =
        open_window(rows.tk, At{1, 1}, Size{10, 3}, SaveUnder::saved);  // exactly 25
    EXPECT_EQ(rows.tk.windows.stack_pointer, 26);

    HeadlessScreen none;
    close_window(none.tk, Erase::yes);  // nothing open: harmless
    EXPECT_EQ(none.tk.windows.level, 0);
    EXPECT_EQ(none.tk.windows.stack_pointer, 1);
}

// The guard closes its window as it was opened to close: saved windows restore, erasable ones
// blank, others stay; early, by scope, or not at all when something else closed it first.
TEST(WindowGuard, ClosesItsOwnWindowOnce) {
    HeadlessScreen h;
    fill_screen(h);
    {
        // Guards are destroyed in reverse order of declaration, so these windows close from the
        // top of the stack down.
        const Window saved = open_window(h.tk, At{2, 2}, Size{10, 3}, SaveUnder::saved);
        const Window erasable = open_window(h.tk, At{30, 2}, Size{10, 3}, SaveUnder::erasable);
        const Window standing = open_window(h.tk, At{50, 2}, Size{10, 3});
        EXPECT_EQ(h.tk.windows.level, 3);
    }
    EXPECT_EQ(h.tk.windows.level, 0);
    EXPECT_EQ(h.text(3, 1, 13), "ccccccccccccc") << "restored";
    EXPECT_EQ(h.text(3, 29, 42), "c            c") << "blanked";
    EXPECT_EQ(h.text(3, 49, 62), "c│cccccccccc│c") << "left standing";

    // Closed early, then by close_all_windows under a guard: nothing is closed twice, and a
    // later window that got the same number is not taken for it.
    Window early = open_window(h.tk, At{2, 10}, Size{5, 1});
    early.close();
    EXPECT_FALSE(early.is_open());
    // close_all_windows frees this window's number and the next window gets it, so a guard cannot
    // know its window by number alone. Closing stale and early must leave the level at 1.
    Window stale = open_window(h.tk, At{2, 10}, Size{5, 1});
    close_all_windows(h.tk);
    const Window later = open_window(h.tk, At{2, 14}, Size{5, 1});
    EXPECT_EQ(later.number(), stale.number());
    EXPECT_FALSE(stale.is_open());
    stale.close();
    early.close();
    EXPECT_EQ(h.tk.windows.level, 1);
    EXPECT_TRUE(later.is_open());
}

TEST(WindowGuard, MovesAndClosesWhatIsOpenAboveIt) {
    HeadlessScreen h;
    fill_screen(h);
    const std::string original = screen_text(h);
    Window outer;
    {
        Window inner = open_window(h.tk, At{2, 2}, Size{10, 3}, SaveUnder::saved);
        // Ownership goes with the move: inner reaches the end of its scope without closing, and
        // outer now closes the window.
        outer = std::move(inner);
    }
    EXPECT_TRUE(outer.is_open()) << "the moved-from guard closes nothing";
    const Window above = open_window(h.tk, At{5, 4}, Size{10, 3}, SaveUnder::saved);
    // The window above overlaps this one and saved part of its cells, so it has to be restored
    // first. In the other order those cells would be put back over the restored screen.
    outer.close();
    EXPECT_EQ(h.tk.windows.level, 0);
    EXPECT_EQ(screen_text(h), original);
    EXPECT_EQ(h.tk.windows.stack_pointer, 1);
}

// A stop that unwinds past an open window leaves the screen as the user last saw it.
TEST(WindowGuard, UnwindingLeavesTheScreenStanding) {
    HeadlessScreen h;
    fill_screen(h);
    try {
        // This guard is destroyed while the exception is passing through. Unlike at a normal end
        // of scope, it then restores no rows and leaves the entry on the stack, so the level stays
        // 1.
        const Window box = open_window(h.tk, At{2, 2}, Size{10, 3}, SaveUnder::saved);
        throw FatalStop({"stop"});
    } catch (const FatalStop&) {
    }
    EXPECT_EQ(h.tk.windows.level, 1);
    EXPECT_EQ(h.text(3, 2, 2), "│");
}

}  // namespace
}  // namespace miv
