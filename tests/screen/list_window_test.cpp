/*
 * Drives list_window with scripted keys on a headless screen and checks the choice it returns and
 * the cells it leaves behind. A test builds ListScreen or PickScreen, which opens the window and
 * holds the items, sets options, and then either plays a script that ends the list or lets the
 * script run dry to look at the screen while the list is still open. ListScreen serves paging,
 * resuming and the ending keys. PickScreen serves marking a number on the screen and passing it to
 * a store callback.
 */
#include "screen/list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/window_stack.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

const std::string kUp = extended_key(keys::kUp);
const std::string kDown = extended_key(keys::kDown);
const std::string kLeft = extended_key(keys::kLeft);
const std::string kRight = extended_key(keys::kRight);
const std::string kPgDn = extended_key(keys::kPageDown);
const std::string kPgUp = extended_key(keys::kPageUp);
const std::string kF1 = extended_key(keys::kF1);

// Numbers the records from 1, so a record's number equals the selection the list reports for it; a
// count of 0 gives an empty list.
std::vector<std::string> records(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back("record " + std::to_string(i));
    return items;
}

// A window of inner height 13 at column 3, row 4: records on rows 5 to 17, footer on rows 19
// to 21 from column 3.
struct ListScreen : HeadlessScreen {
    std::vector<std::string> items;
    ListOptions options;
    ListChoice choice;
    // The base class is built first and destroyed last, so tk exists for the whole life of this
    // guard.
    Window win;

    explicit ListScreen(int count, int inner_height = 13)
        : items(records(count)),
          win(open_window(tk, At{3, 4}, Size{40, inner_height}, SaveUnder::erasable)) {}
    // The last key has to end the list; otherwise KeyScriptExhausted leaves run and choice is not
    // set.
    void run(const std::vector<std::string>& keys, const NumberStore& store = {}) {
        for (const auto& k : keys) keyboard.push(k);
        choice = list_window(tk, win, items, options, store);
    }
    // Runs until the script is used up, to look at the screen in the middle of the list.
    void run_until(const std::vector<std::string>& keys) {
        for (const auto& k : keys) keyboard.push(k);
        EXPECT_THROW(list_window(tk, win, items, options), KeyScriptExhausted);
    }
    std::string line(int n) const { return text(4 + n, 4, 13); }
    std::string caption() const { return text(20, 1, 20); }
    // Looks at the first text column and returns the first highlighted line, or 0 when there is
    // none.
    int highlighted_line() const {
        for (int n = 1; n <= 13; ++n) {
            if (highlighted(4 + n, 4)) return n;
        }
        return 0;
    }
};

TEST(ListWindow, OnePageOfThirteen) {
    ListScreen s(13);
    // Thirteen records fill the one page exactly, so PgDn and PgUp have nowhere to go and each
    // rings the bell.
    s.run_until({kPgDn, kPgUp});
    EXPECT_EQ(s.line(1), "record 1  ");
    EXPECT_EQ(s.line(13), "record 13 ");
    EXPECT_EQ(s.text(19, 1, 20), "  ┌───┐             ");
    EXPECT_EQ(s.caption(), "  │ESC│             ");
    EXPECT_EQ(s.text(21, 1, 20), "  └───┘             ");
    EXPECT_EQ(s.screen.bell_count(), 2);
    EXPECT_EQ(s.highlighted_line(), 1);
}

// Thirty records at 13 a page make pages 1 to 13, 14 to 26 and 27 to 30. The footer offers just
// the paging keys that work on the current page, so it is checked on a first, a middle and a last
// page.
TEST(ListWindow, ThirtyRecordsPageByPage) {
    {
        ListScreen s(30);
        s.run_until({});
        EXPECT_EQ(s.line(13), "record 13 ");
        EXPECT_EQ(s.caption(), "  │ESC││PGDN│       ");
    }
    {
        ListScreen s(30);
        s.run_until({kPgDn});
        EXPECT_EQ(s.line(1), "record 14 ");
        EXPECT_EQ(s.line(13), "record 26 ");
        EXPECT_EQ(s.text(19, 1, 20), "  ┌───┐┌────┐┌────┐ ");
        EXPECT_EQ(s.caption(), "  │ESC││PGDN││PGUP│ ");
    }
    {
        ListScreen s(30);
        s.run_until({kPgDn, kPgDn});
        EXPECT_EQ(s.line(1), "record 27 ");
        EXPECT_EQ(s.line(4), "record 30 ");
        EXPECT_EQ(s.line(5), "          ") << "the old page is cleared";
        EXPECT_EQ(s.caption(), "  │ESC││PGUP│       ");
        EXPECT_EQ(s.text(19, 15, 20), "      ") << "no box is left from the page before";
        EXPECT_EQ(s.highlighted_line(), 1);  // on record 27
    }
    ListScreen s(30);
    // Two PgDn land on record 27, three Downs reach 30 and the other two change nothing. The third
    // PgDn finds no further page and rings the one bell. The selection is 2 * 13 + 4 = 30.
    s.run({kPgDn, kPgDn, kDown, kDown, kDown, kDown, kDown, kPgDn, "\r"});
    EXPECT_EQ(s.choice.selection, 30) << "Down from record 30 stays on it";
    EXPECT_EQ(s.choice.line, 4);
    EXPECT_EQ(s.choice.page, 3);
    EXPECT_EQ(s.screen.bell_count(), 1);
    EXPECT_EQ(s.choice.key, KeyResult::enter());
}

TEST(ListWindow, EnterOnTheThirdLineOfPageTwo) {
    ListScreen s(30);
    s.options.mode.left_right_disabled = true;
    // PgDn goes to record 14 and two Downs to 16, which is 13 + 3. With left_right_disabled, Left
    // and Right neither move nor end the list, so Enter is the key returned.
    s.run({kUp, kPgDn, kDown, kDown, kLeft, kRight, "\r"});
    EXPECT_EQ(s.choice.selection, 16);
    EXPECT_EQ(s.choice.line, 3);
    EXPECT_EQ(s.choice.page, 2);
    EXPECT_EQ(s.choice.key, KeyResult::enter());
    EXPECT_EQ(s.screen.bell_count(), 0) << "Up at the top only stays";
}

TEST(ListWindow, ResumesWhereItWasLeft) {
    ListScreen s(30);
    s.screen.locate(4, 3);
    s.screen.print("xxxxx");  // a frame that was overwritten
    // back_here turns a returned position into options for the next call; the list then draws its
    // frame again over the damaged corner.
    s.options = ListChoice{.page = 2, .line = 3}.back_here({}, true);
    s.run({"\r"});
    EXPECT_EQ(s.text(4, 3, 7), "┌────");
    EXPECT_EQ(s.highlighted_line(), 3);
    EXPECT_EQ(s.choice.selection, 16);

    // A start line past the records of the last page lands on its last record.
    ListScreen t(30);
    t.options = {.page = 3, .start = true, .start_line = 9};
    t.run({"\r"});
    EXPECT_EQ(t.choice.selection, 30);
}

TEST(ListWindow, EndingKeys) {
    struct Case {
        const char* name;
        ListMode mode;
        std::vector<std::string> keys;
        KeyResult key;
        // 0 where Esc, Left or Right ends the list, since no record is chosen then; otherwise the
        // record the list stood on.
        int selection;
    };
    // In this mode a digit and F1 are passed over: after Down, "5" and F1 the list goes on until q
    // ends it on record 2. Under typing_ends the same "5" ends it.
    const ListMode letters_end{.exit_on_letters = true};
    // 80 is the character code of P and also the PC extended code of Down, so mixing up the two
    // kinds of key would move to record 2 instead of ending on record 1.
    const ListMode letters_only_end{.exit_on_letters = true, .left_right_disabled = true};
    const ListMode typing_ends{.left_right_disabled = true, .exit_on_typing = true};
    const Case cases[] = {
        {"letter ends", letters_end, {kDown, "5", kF1, "q"}, KeyResult::plain('q'), 2},
        {"P is a letter", letters_only_end, {"P"}, KeyResult::plain('P'), 1},
        {"letters ignored", {}, {"q", kDown, "\r"}, KeyResult::enter(), 2},
        {"Esc", {}, {kDown, "\x1b"}, KeyResult::escape(), 0},
        {"Right ends", {}, {kDown, kRight}, KeyResult::extended(keys::kRight), 0},
        {"Left ends", letters_end, {kLeft}, KeyResult::extended(keys::kLeft), 0},
        // A field above the list takes every character typed, and Backspace.
        {"typing ends", typing_ends, {kDown, "5"}, KeyResult::plain('5'), 2},
        {"a blank ends", typing_ends, {" "}, KeyResult::plain(' '), 1},
        {"Backspace ends", typing_ends, {"\b"}, KeyResult::plain('\b'), 1},
        {"F1 does not", typing_ends, {kF1, "q"}, KeyResult::plain('q'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListScreen s(30);
        s.options.mode = c.mode;
        s.run(c.keys);
        EXPECT_EQ(s.choice.key, c.key);
        EXPECT_EQ(s.choice.selection, c.selection);
    }
}

TEST(ListWindow, SelectionOffStillMoves) {
    ListScreen s(30);
    s.options.mode = {.selection_off = true, .left_right_disabled = true};
    // The position moves without a highlight: two Downs from record 1 make 3.
    s.run({kDown, kDown, "\r"});
    EXPECT_EQ(s.highlighted_line(), 0);
    EXPECT_EQ(s.choice.selection, 3);
}

TEST(ListWindow, EmptyListIsLeftWithEsc) {
    ListScreen s(0);
    // With no record to choose, Enter does not end the list, and the four keys before Esc ring one
    // bell in all.
    s.run({kDown, kUp, kPgDn, "\r", "\x1b"});
    EXPECT_EQ(s.choice.key, KeyResult::escape());
    EXPECT_EQ(s.choice.selection, 0);
    EXPECT_EQ(s.caption(), "  │ESC│             ");
    EXPECT_EQ(s.screen.bell_count(), 1);
}

// The reference text view: a window at column 1, row 4 of 80 by 19; the marker starts at
// column 40, row 14, which is on record 10, printed from column 2.
struct PickScreen : HeadlessScreen {
    std::vector<std::string> items = std::vector<std::string>(17, "");
    ListOptions options{.mode = {.selection_off = true, .pick = true, .left_right_disabled = true}};
    ListChoice choice;
    std::vector<double> stored;
    std::vector<std::string> store_window;
    std::string marked;  // the highlighted characters of the marker's row left of the store window
    Window win = open_window(tk, At{1, 4}, Size{78, 17}, SaveUnder::none);

    // Index 9 is record 10, shown on screen row 4 + 10 = 14.
    explicit PickScreen(const std::string& line10) { items[9] = line10; }
    void run(std::vector<std::string> keys) {
        for (const auto& k : keys) keyboard.push(k);
        // The callback runs while the store window is up and the captured text is highlighted.
        // Both are gone once list_window returns, so they are copied here.
        choice = list_window(tk, win, items, options, [this](Toolkit&, double value) {
            stored.push_back(value);
            store_window.push_back(text(8, 48, 77));
            for (int c = 2; c < 47; ++c) {
                if (highlighted(14, c)) marked += text(14, c, c);
            }
        });
    }
};

TEST(ListWindow, PicksNumbersOffTheScreen) {
    struct Case {
        const char* name;
        std::string line;
        int lefts;
        // 0 can stand for a refusal because the value zero is itself refused, as the last case
        // shows.
        double stored;  // 0: refused
        const char* shown;
        const char* marked;  // what the capture took, trailing blanks included
    };
    // Text starts at column 2, so 37 blanks put a number's first character at column 39 and the
    // marker, at 40, on its second. The capture takes the whole number, to the left of the marker
    // too. Blanks before an exponent belong to the number, but a blank after a minus sign makes it
    // no number. In the first case 60 Lefts stop at column 2.
    const Case cases[] = {
        {"at the left bound", "3.75 m", 60, 3.75, "Store Memory: 3.75            ", "3.75 "},
        {"12.5 followed by kg", std::string(37, ' ') + "12.5 kg", 0, 12.5,
         "Store Memory: 12.5            ", "12.5 "},
        {"exponent after blanks", std::string(36, ' ') + "1.5 E-03 x", 0, 0.0015,
         "Store Memory: 1.5 E-03        ", "1.5 E-03 "},
        {"negative with exponent", std::string(37, ' ') + "-1.602176634E-19 C", 0, -1.602176634e-19,
         "Store Memory: -1.602176634E-19", "-1.60217"},
        {"D exponent", std::string(37, ' ') + "2.5D+3 m", 0, 2500, "Store Memory: 2.5D+3          ",
         "2.5D+3 "},
        {"a minus apart from its digits", std::string(38, ' ') + "- 3", 0, 0, "", ""},
        {"a word", std::string(38, ' ') + "kg", 0, 0, "", ""},
        {"zero", std::string(38, ' ') + "0", 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickScreen s(c.line);
        // The small letter starts the marking and the capital captures. The last Esc goes to the
        // list itself.
        std::vector<std::string> keys = {"s"};
        for (int i = 0; i < c.lefts; ++i) keys.push_back(kLeft);
        keys.push_back("S");
        if (c.stored == 0) keys.push_back(" ");  // the message box waits for a key
        keys.push_back("\x1b");
        s.run(keys);
        if (c.stored == 0) {
            EXPECT_TRUE(s.stored.empty());
            EXPECT_EQ(s.screen.bell_count(), 1);
        } else {
            ASSERT_EQ(s.stored.size(), 1u);
            EXPECT_DOUBLE_EQ(s.stored[0], c.stored);
            EXPECT_EQ(s.store_window[0], c.shown);
            EXPECT_EQ(s.marked, c.marked);
        }
        // The list went on after the capture and ended with the Esc.
        EXPECT_EQ(s.choice.key, KeyResult::escape());
        EXPECT_EQ(s.text(14, 2, 79), c.line + std::string(78 - c.line.size(), ' '));
        EXPECT_TRUE(s.normal(14, 40)) << "the marked text is back in normal colors";
        EXPECT_EQ(s.tk.windows.level, 1);
    }
}

// The marker reaches the right frame column; a number ending at the last text column is taken
// up to that bound.
TEST(ListWindow, MarkingAtTheRightEdge) {
    const std::string edge = std::string(74, ' ') + "-2.5";  // columns 76 to 79
    PickScreen s(edge);
    std::vector<std::string> keys = {"s"};
    // 45 Rights from column 40 would reach 85; the marker stops at 80.
    for (int i = 0; i < 45; ++i) keys.push_back(kRight);
    for (const auto& k : keys) s.keyboard.push(k);
    EXPECT_THROW(list_window(s.tk, s.win, s.items, s.options), KeyScriptExhausted);
    EXPECT_TRUE(s.highlighted(14, 80)) << "the marker stands on the frame column";
    EXPECT_TRUE(s.normal(14, 79));

    PickScreen t(edge);
    keys = {"s"};
    // 39 Rights put the marker on column 79, the last digit. The frame character behind the number
    // is captured like a trailing blank, so it shows in the store window while the value is still
    // -2.5.
    for (int i = 0; i < 39; ++i) keys.push_back(kRight);
    keys.insert(keys.end(), {"S", "\x1b"});
    t.run(keys);
    ASSERT_EQ(t.stored.size(), 1u);
    EXPECT_DOUBLE_EQ(t.stored[0], -2.5);
    EXPECT_EQ(t.store_window[0], "Store Memory: -2.5│           ");
    EXPECT_EQ(t.text(14, 76, 80), "-2.5│");
    EXPECT_TRUE(t.normal(14, 80)) << "the frame is back in normal colors";
}

TEST(ListWindow, RefusalMessageAndEscWhileMarking) {
    PickScreen s(std::string(38, ' ') + "kg");
    // The first S starts marking and the second tries to capture "kg". The script then ends while
    // the message box waits for its key, which leaves the box on the screen.
    s.keyboard.push("S");
    s.keyboard.push("S");
    EXPECT_THROW(list_window(s.tk, s.win, s.items, s.options), KeyScriptExhausted);
    EXPECT_EQ(s.text(11, 26, 51), "Cannot Store a Non Numeric");

    PickScreen t("12.5");
    // Up takes the marker from row 14 to 13, and a single Esc leaves both the marking and the
    // list.
    t.run({"S", kUp, "\x1b"});
    EXPECT_EQ(t.choice.key, KeyResult::escape());
    EXPECT_EQ(t.choice.selection, 0);
    EXPECT_TRUE(t.stored.empty());
    EXPECT_TRUE(t.normal(13, 40)) << "the marker is taken off";
}

}  // namespace
}  // namespace miv
