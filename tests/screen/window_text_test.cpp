/*
 * Checks text printed inside windows, the message box and the reading of keys. window_print places
 * text by inner column and row, cuts it at the frame, and ends in a FatalStop when the column lies
 * outside the window. message_box opens a window of its own, waits for a key and closes it again.
 * Keys come from a script, so a script that runs dry leaves a box standing for a test to look at.
 */
#include "screen/window_text.h"

#include <gtest/gtest.h>

#include "platform/shell/fatal_stop.h"
#include "screen/window_stack.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(WindowPrint, CutsAtTheInnerRightEdge) {
    struct Case {
        int column;
        std::string shown;  // screen columns 12 + column .. 69 (the inner edge is column 68)
    };
    for (const Case& t : {Case{50, "0123456"}, Case{56, "0"}, Case{1, "0123456789"}}) {
        SCOPED_TRACE(t.column);
        HeadlessScreen h;
        const Window win = open_window(h.tk, At{12, 1}, Size{56, 1}, SaveUnder::erasable);
        // Column 50 is screen column 62, which leaves 7 cells up to 68, so "0123456" is shown;
        // column 56 leaves one cell.
        window_print(h.tk, win, t.column, 1, "0123456789");
        EXPECT_EQ(h.text(2, 12 + t.column, 11 + t.column + static_cast<int>(t.shown.size())),
                  t.shown);
        EXPECT_EQ(h.text(2, 69, 69), "│");
    }
}

TEST(WindowPrint, ColumnBeyondTheWindowStopsAfterEnter) {
    HeadlessScreen h;
    const Window win = open_window(h.tk, At{12, 1}, Size{56, 1}, SaveUnder::erasable);
    h.keyboard.type("ab\r");
    h.keyboard.push("left over");
    try {
        window_print(h.tk, win, 57, 1, "0123456789");
        FAIL() << "no stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(), (std::vector<std::string>{"", "error > x is larger than wdow"}));
    }
    EXPECT_EQ(h.keyboard.remaining(), 1u);  // waited for Enter, not for the first key
    bool shown = false;
    for (int r = 1; r <= kScreenRows; ++r) shown |= h.text(r).starts_with("error > x is larger");
    EXPECT_TRUE(shown);
}

TEST(WindowPrint, HighlightLastsForOnePrintOnly) {
    HeadlessScreen h;
    h.tk.normal = Colors{3, 1};
    h.tk.set_normal_colors();
    const Window win = open_window(h.tk, At{1, 1}, Size{20, 2}, SaveUnder::erasable, Clear::yes);
    // Highlighting swaps the normal pair: text 3 on background 1 becomes 1 on 3 for these cells.
    // The screen's current colors are back at 3 and 1 right after the print.
    window_print(h.tk, win, 1, 1, "HI", Highlight::yes);
    EXPECT_TRUE(h.highlighted(2, 2));
    EXPECT_EQ(h.screen.cell(2, 2).text, 1);
    EXPECT_EQ(h.screen.cell(2, 2).background, 3);
    EXPECT_EQ(h.screen.text_color(), 3);
    EXPECT_EQ(h.screen.background_color(), 1);
    window_print(h.tk, win, 4, 1, "lo");
    draw_frame(h.tk, At{30, 5}, Size{4, 3});
    EXPECT_TRUE(h.normal(2, 5));
    EXPECT_TRUE(h.normal(5, 30));
}

TEST(MessageBox, WidthFollowsTheTextButNotBelowFifteen) {
    struct Case {
        std::string text;
        int inner_width;
    };
    // The prompt "..press any key" has 15 characters and needs that much room. "Options saved" has
    // 13, so its box is widened to 15; the other text has 26 and sets the width itself.
    for (const Case& t : {Case{"Options saved", 15}, Case{"Cannot Store a Non Numeric", 26}}) {
        SCOPED_TRACE(t.text);
        HeadlessScreen h;
        h.screen.locate(11, 20);
        h.screen.print("under the box");
        // The frame is drawn before the key is read; stop on an empty script to look at it.
        EXPECT_THROW(message_box(h.tk, 25, 10, t.text), KeyScriptExhausted);
        EXPECT_EQ(
            h.text(10, 25, 26 + t.inner_width), "┌" + [&] {
                std::string line;
                for (int i = 0; i < t.inner_width; ++i) line += "─";
                return line;
            }() + "┐");
        EXPECT_EQ(h.text(11, 26, 25 + static_cast<int>(t.text.size())), t.text);
        EXPECT_EQ(h.text(12, 26, 25 + t.inner_width), std::string(t.inner_width, ' '));
        EXPECT_EQ(h.text(13, 26, 40), "..press any key");
        EXPECT_EQ(h.text(14, 25, 25), "└");

        // Starts on a new screen because the exception cut the first box short. F1 shows that an
        // extended key dismisses the box too; the text it covered from column 25 on is then back.
        HeadlessScreen again;
        again.screen.locate(11, 20);
        again.screen.print("under the box");
        again.keyboard.push(extended_key(keys::kF1));
        message_box(again.tk, 25, 10, t.text);
        EXPECT_EQ(again.keyboard.remaining(), 0u);
        EXPECT_EQ(again.text(11, 20, 32), "under the box");
        EXPECT_EQ(again.text(10), std::string(80, ' '));
        EXPECT_EQ(again.tk.windows.level, 0);
        EXPECT_EQ(again.tk.windows.stack_pointer, 1);
    }
}

TEST(ReadKey, ClassifiesOrdinaryAndExtendedKeys) {
    struct Case {
        std::string key;
        int code;
        KeyKind kind;
    };
    // The kind is needed beside the code because the numbers overlap: 59 is F1 here and also the
    // character code of a semicolon. "\x82" has to give 130, not the negative number a signed char
    // would yield.
    const Case cases[] = {
        {extended_key(keys::kF1), 59, KeyKind::extended},
        {extended_key(keys::kAltF1 + 9), 113, KeyKind::extended},
        {" ", 32, KeyKind::ordinary},
        {"\r", 13, KeyKind::ordinary},
        {"\x1b", 27, KeyKind::ordinary},
        {"K", 75, KeyKind::ordinary},
        {"\x82", 130, KeyKind::ordinary},
    };
    HeadlessScreen h;
    for (const Case& t : cases) h.keyboard.push(t.key);
    for (const Case& t : cases) {
        const Key key = read_key(h.tk);
        EXPECT_EQ(key.text(), t.key);
        EXPECT_EQ(key.code, t.code);
        EXPECT_EQ(key.kind, t.kind);
    }
}

}  // namespace
}  // namespace miv
