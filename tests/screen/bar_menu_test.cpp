/*
 * Checks a one-row menu bar: where its items are drawn, which cells are highlighted, and what each
 * key does. Keys are queued before bar_menu is called. It takes them one by one until Enter,
 * Escape, an item's first letter or an agreed ending key ends it, and returns the selection, its
 * position and the key. Tests then read the screen and the bell count. If the queue runs dry while
 * the bar still waits, KeyScriptExhausted is thrown, which is how a test sees that a key did not
 * end the menu.
 */
#include "screen/bar_menu.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/shell/fatal_stop.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

// The first letters all differ, so each letter picks one item. The names have 40 characters, and
// with a pad on both sides of eight items they fill the 56 columns exactly.
const char* const kMainItems[] = {"INDEX", "FILES", "REFER",  "OPTIONS",
                                  "MOLK",  "PLAX",  "SYSTEM", "EXIT"};

// The main menu's bar box: inner 56 by 1 at column 12, row 1, so inner column c is screen
// column 12 + c on row 2.
struct MainBar : HeadlessScreen {
    Window win = open_window(tk, At{12, 1}, Size{56, 1}, SaveUnder::erasable, Clear::yes);
    // A copy for each bar, so a test may replace an item without touching the others.
    std::vector<std::string> items{std::begin(kMainItems), std::end(kMainItems)};

    BarChoice run(BarMode mode = BarMode::draw, int selection = 1) {
        return bar_menu(tk, win, items,
                        {.spacing = 1, .pad = 1, .mode = mode, .selection = selection, .key = {}});
    }
    // Inner columns that are highlighted on the bar row.
    std::vector<int> lit() const {
        std::vector<int> out;
        for (int c = 1; c <= 56; ++c) {
            if (highlighted(2, 12 + c)) out.push_back(c);
        }
        return out;
    }
};

// The letters A to Z in a bar of inner width 56 at column 1, row 5 (inner row 1 = screen row 6).
struct LetterBar : HeadlessScreen {
    Window win = open_window(tk, At{1, 5}, Size{56, 1}, SaveUnder::erasable);
    std::vector<std::string> items = [] {
        std::vector<std::string> letters;
        // Each letter is followed by one blank, so letter i, counted from 0, sits at inner column
        // 2 + 2i: K at 22, P at 32.
        for (int i = 0; i < 26; ++i) letters.emplace_back(1, static_cast<char>('A' + i));
        return letters;
    }();
};

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(c);
    return out;
}

TEST(BarMenu, MainItemsSitAtTheirColumnsWithPads) {
    // Each item begins its predecessor's length plus two pads further on: 2 + 5 + 2 = 9, and after
    // OPTIONS 23 + 7 + 2 = 32.
    const int columns[] = {2, 9, 16, 23, 32, 38, 44, 52};
    for (int item = 1; item <= 8; ++item) {
        SCOPED_TRACE(item);
        MainBar bar;
        for (int i = 1; i < item; ++i) bar.press(keys::kRight);
        bar.press_char('\r');
        const BarChoice r = bar.run();
        EXPECT_EQ(r.selection, item);
        EXPECT_EQ(r.column, columns[item - 1]);
        EXPECT_EQ(r.row, 1);
        EXPECT_EQ(r.key, KeyResult::enter());
        const int c = columns[item - 1];
        const int length = static_cast<int>(std::string(kMainItems[item - 1]).size());
        EXPECT_EQ(bar.text(2, 12 + c, 11 + c + length), kMainItems[item - 1]);
        EXPECT_EQ(bar.lit(), range(c - 1, c + length));  // pad, item, pad
    }
    MainBar options;
    // The letter alone chooses the item and ends the menu; no Enter is queued.
    options.keyboard.type("o");
    options.run();
    EXPECT_EQ(options.lit(), range(22, 30));
    EXPECT_EQ(options.text(2, 13, 68), " INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ");
}

TEST(BarMenu, LettersWithoutSpacingOrPad) {
    LetterBar h;
    h.keyboard.type("k");
    const BarChoice r = bar_menu(h.tk, h.win, h.items);
    EXPECT_EQ(r.selection, 11);  // the letter K, not the Left key (scan code 75)
    EXPECT_EQ(r.column, 22);
    EXPECT_EQ(r.key, KeyResult::plain('K'));
    std::string letters;
    for (int c = 2; c <= 52; c += 2) letters += h.text(6, 1 + c, 1 + c);
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(h.text(6, 1 + 23, 1 + 23), " ");
    EXPECT_TRUE(h.highlighted(6, 1 + 22));
    EXPECT_FALSE(h.highlighted(6, 1 + 21));
    EXPECT_FALSE(h.highlighted(6, 1 + 23));
}

TEST(BarMenu, ArrowsStopAtTheEnds) {
    MainBar bar;
    bar.press(keys::kLeft);
    bar.press(keys::kRight);
    bar.press(keys::kRight);
    bar.press(keys::kLeft);
    // From item 2, nine steps would lead to 11. The bar stays on 8, and running into either end
    // does not ring.
    for (int i = 0; i < 9; ++i) bar.press(keys::kRight);
    bar.press_char('\r');
    const BarChoice r = bar.run();
    EXPECT_EQ(r.selection, 8);
    EXPECT_EQ(bar.lit(), range(51, 56));
    EXPECT_EQ(bar.screen.bell_count(), 0);
}

TEST(BarMenu, UnmatchedKeyWalksRingsAndGoesBackToTheFirstItem) {
    for (const std::string& key : {std::string("x"), extended_key(keys::kF1)}) {
        MainBar bar;
        // Two steps put the bar on item 3, so the highlight on columns 1 to 7 afterwards shows
        // that it went back to INDEX.
        bar.press(keys::kRight);
        bar.press(keys::kRight);
        bar.keyboard.push(key);
        EXPECT_THROW(bar.run(), KeyScriptExhausted);  // stop while the bar waits again
        EXPECT_EQ(bar.screen.bell_count(), 1);
        EXPECT_EQ(bar.lit(), range(1, 7));

        MainBar go_on;
        go_on.keyboard.push(key);
        go_on.press_char('\r');
        EXPECT_EQ(go_on.run().selection, 1);
    }
}

TEST(BarMenu, AnEndingKeyEndsOnTheCurrentItemWithoutAWalk) {
    LetterBar bar;
    // The step to item 2 tells ending on the current item apart from falling back to the first.
    bar.press(keys::kRight);
    bar.press_char('/');
    const BarChoice r = bar_menu(bar.tk, bar.win, bar.items, {.ending_keys = "/"});
    EXPECT_EQ(r.key, KeyResult::plain('/'));
    EXPECT_EQ(r.selection, 2);
    EXPECT_EQ(bar.screen.bell_count(), 0);
    // Without it, "/" is a key no item begins with.
    LetterBar plain;
    plain.press_char('/');
    plain.press_char('\r');
    EXPECT_EQ(bar_menu(plain.tk, plain.win, plain.items).selection, 1);
    EXPECT_EQ(plain.screen.bell_count(), 1);
}

TEST(BarMenu, FirstOfTwoItemsWithTheSameLetterWins) {
    MainBar bar;
    // EXTRA is as long as REFER, so no column moves. The e could now mean item 3 or item 8.
    bar.items[2] = "EXTRA";
    bar.press(keys::kRight);
    bar.keyboard.type("e");
    const BarChoice r = bar.run();
    EXPECT_EQ(r.selection, 3);
    EXPECT_EQ(r.key, KeyResult::plain('E'));
}

TEST(BarMenu, EscapeReturnsZeroWithTheEscCharacter) {
    MainBar bar;
    bar.press(keys::kRight);
    bar.press_char('\x1b');
    const BarChoice r = bar.run();
    EXPECT_EQ(r.selection, 0);
    EXPECT_EQ(r.key, KeyResult::escape());
    // The selection is 0, but the column is still that of FILES, where the bar stood.
    EXPECT_EQ(r.column, 9);
}

TEST(BarMenu, RedrawModeStartsOnTheGivenItem) {
    MainBar bar;
    // Fills the row with noise, so that only a real redraw can bring the item names back.
    window_print(bar.tk, bar.win, 1, 1, std::string(56, 'z'));
    bar.press_char('\r');
    const BarChoice r = bar.run(BarMode::resume, 7);
    EXPECT_EQ(r.selection, 7);
    EXPECT_EQ(r.key, KeyResult::enter());
    EXPECT_EQ(bar.text(2, 13, 20), " INDEX  ");  // drawn again over the noise
    EXPECT_EQ(bar.lit(), range(43, 50));
}

TEST(BarMenu, KeyInputModeTakesTheHandedKeyWithoutDrawing) {
    LetterBar h;
    h.keyboard.type("\r");
    BarChoice r = bar_menu(h.tk, h.win, h.items);
    ASSERT_EQ(r.selection, 1);

    // Inner column 54 lies beyond the Z at 52, and a redraw would blank it. The mark therefore
    // survives only if the bar is not drawn again.
    window_print(h.tk, h.win, 54, 1, "#");
    // typed in a list, handed to the bar
    r = bar_menu(
        h.tk, h.win, h.items,
        {.mode = BarMode::key_input, .selection = r.selection, .key = KeyResult::plain('p')});
    EXPECT_EQ(r.selection, 16);
    EXPECT_EQ(r.column, 32);
    EXPECT_EQ(r.key, KeyResult::plain('P'));
    EXPECT_EQ(h.text(6, 55, 55), "#");  // not drawn again
    // The highlight still has to move: off the A, inner column 2, and onto the P, inner column 32,
    // each one further right on the screen.
    EXPECT_FALSE(h.highlighted(6, 3));
    EXPECT_TRUE(h.highlighted(6, 33));
    // The handed key was used in place of a typed one, so nothing was read from the keyboard.
    EXPECT_EQ(h.keyboard.remaining(), 0u);

    h.keyboard.type("\r");  // 7 matches nothing: ring, then wait on item 1
    r = bar_menu(
        h.tk, h.win, h.items,
        {.mode = BarMode::key_input, .selection = r.selection, .key = KeyResult::plain('7')});
    EXPECT_EQ(h.screen.bell_count(), 1);
    EXPECT_EQ(r.selection, 1);
    EXPECT_EQ(r.key, KeyResult::enter());
}

TEST(BarMenu, ItemBeyondTheWindowStopsTheProgram) {
    HeadlessScreen h;
    const Window win = open_window(h.tk, At{1, 1}, Size{10, 1}, SaveUnder::erasable);
    const std::vector<std::string> items = {
        "INDEX",
        "FILES",  // inner columns 9 to 13: cut at the edge
        "REFER",  // begins at column 16 of a 10-wide window
    };
    // With an Enter waiting, a bar that accepted these items would return normally and fail the
    // check, rather than run out of keys.
    h.keyboard.type("\r");
    EXPECT_THROW(bar_menu(h.tk, win, items, {.spacing = 1, .pad = 1}), FatalStop);
}

}  // namespace
}  // namespace miv
