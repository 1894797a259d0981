/*
 * Checks the exact bytes sent to a terminal when a ScreenModel is shown on it. TerminalOutput
 * remembers what it last sent, so a test first calls update to bring the two level, edits the
 * model, and compares the string the next update returns. That memory also covers the cursor
 * position, the colors and the terminal size, which is why the expected bytes of one step depend
 * on the steps before it. Variations in the terminal's abilities are made by changing a copy of
 * the xterm description.
 */
#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/text/cp437.h"

namespace miv {
namespace {

// xterm's strings, as its terminfo entry holds them.
TerminalAbilities xterm() {
    TerminalAbilities a;
    a.utf8 = true;
    a.colors = 16;
    // The %i adds one to the parameters, so positions counted from 0 come out counted from 1: row
    // 2, column 4 gives "3;5H".
    a.cursor_address = "\x1b[%i%p1%d;%p2%dH";
    a.column_address = "\x1b[%i%p1%dG";
    a.clear_screen = "\x1b[H\x1b[2J";
    a.enter_line_drawing = "\x1b(0";
    a.exit_line_drawing = "\x1b(B";
    // Each letter stands for itself here. A glyph whose letter is not in this list has no
    // line-drawing form on this terminal.
    for (char letter : std::string("jklmnqtuvwx")) a.line_drawing[letter] = letter;
    a.back_color_erase = true;
    a.clear_to_end_of_line = "\x1b[K";
    return a;
}

class TerminalOutputTest : public ::testing::Test {
protected:
    // Glyph widths come from the locale, as in miv.
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    // The first update of a fresh output, then the bytes of the change made by edit.
    std::string change(TerminalOutput& out, void (*edit)(ScreenModel&)) {
        // These bytes are dropped: they hold the first clear and whatever else was pending, so the
        // string returned below is the work of edit alone.
        out.update(screen, false);
        edit(screen);
        return out.update(screen, false);
    }
    ScreenModel screen;
};

TEST_F(TerminalOutputTest, OnlyTheChangedCellsWithOneJumpAndNoResets) {
    screen.show_cursor(false);
    TerminalOutput out(xterm());
    std::string first = out.update(screen, false);
    EXPECT_EQ(first, "\x1b[0;37;40m\x1b[H\x1b[2J") << "cleared in grey on black, blanks not drawn";
    EXPECT_EQ(out.update(screen, false), "") << "nothing changed, nothing sent";

    screen.locate(3, 5);
    screen.print("AB");
    EXPECT_EQ(out.update(screen, false), "\x1b[3;5HAB");
    EXPECT_EQ(out.last_count().cells, 2);
    EXPECT_EQ(out.last_count().rows, 1);

    // New colors in one sequence; the next change goes on from them without a reset.
    screen.set_colors(Colors{0, 7});
    // AB left the terminal's cursor at column 7, one blank short of the C.
    screen.locate(3, 8);
    screen.print("C");
    screen.set_colors(Colors{14, 1});
    screen.print("D");
    // The blank between is written again: cheaper than a jump.
    EXPECT_EQ(out.update(screen, false), " \x1b[30;47mC\x1b[93;44mD");
    // The D left the cursor at column 10. Ten blanks lie between, and they are still grey on
    // black, so a five-byte column jump beats writing them, and the E needs no new color.
    screen.locate(3, 20);
    screen.print("E");
    EXPECT_EQ(out.update(screen, false), "\x1b[20GE");
}

TEST_F(TerminalOutputTest, AShortGapIsWrittenAgainRatherThanJumped) {
    screen.show_cursor(false);
    TerminalOutput out(xterm());
    std::string bytes = change(out, [](ScreenModel& s) {
        // Column 2 is unchanged, but writing its blank takes one byte where a jump to column 3
        // takes four.
        s.locate(2, 1);
        s.print("X");
        s.locate(2, 3);
        s.print("Y");
    });
    EXPECT_EQ(bytes, "\x1b[2;1HX Y");
}

TEST_F(TerminalOutputTest, AttributesOffStartAfreshAndEightColorsUseBold) {
    screen.show_cursor(false);
    TerminalOutput out(xterm());
    std::string bytes = change(out, [](ScreenModel& s) {
        // 16 adds blink (5) and 12 is light red (91). The background is black already and is not
        // sent. Leaving blink takes a 0, which drops the colors too, so both are named again for
        // the n.
        s.set_colors(Colors{16 + 12, 0});
        s.print("B");
        s.set_colors(Colors{7, 0});
        s.print("n");
    });
    EXPECT_EQ(bytes, "\x1b[5;91mB\x1b[0;37;40mn") << "the clear left the cursor at home";

    // 14 is 8 + 6. With only 8 colors the 8 becomes bold (1) and the 6 becomes 33, where the
    // 16-color terminal has the single code 93.
    TerminalAbilities eight = xterm();
    eight.colors = 8;
    TerminalOutput out8(eight);
    ScreenModel s8;
    s8.show_cursor(false);
    out8.update(s8, false);
    s8.set_colors(Colors{14, 1});
    s8.print("H");
    EXPECT_EQ(out8.update(s8, false), "\x1b[1;33;44mH");

    // With no colors at all, black on grey can only be told from normal text by reverse video (7).
    TerminalAbilities mono = xterm();
    mono.colors = 0;
    TerminalOutput outm(mono);
    ScreenModel sm;
    sm.show_cursor(false);
    outm.update(sm, false);
    sm.set_colors(Colors{0, 7});
    sm.print("R");
    EXPECT_EQ(outm.update(sm, false), "\x1b[7mR");
}

TEST_F(TerminalOutputTest, FramesInUtf8OrThroughTheLineDrawingSet) {
    screen.show_cursor(false);
    TerminalOutput out(xterm());
    auto frame = [](ScreenModel& s) { s.print("\xda\xc4\xbf \xfb"); };
    EXPECT_EQ(change(out, frame), cp437_to_utf8("\xda\xc4\xbf \xfb"));

    // The three frame bytes become l, q and k inside the line-drawing set. Column 4 holds a blank
    // that did not change, so the cursor jumps to column 5, and 0xFB, which has no letter in the
    // set, is sent as its look-alike V once the set is left.
    TerminalAbilities ascii = xterm();
    ascii.utf8 = false;
    TerminalOutput plain(ascii);
    ScreenModel other;
    other.show_cursor(false);
    plain.update(other, false);
    frame(other);
    // The set is left at the end of every update, so the shell never inherits it.
    EXPECT_EQ(plain.update(other, false), "\x1b(0lqk\x1b[5G\x1b(BV");
}

TEST_F(TerminalOutputTest, BlankRowTailsAreClearedAndTheCursorPlacedLast) {
    TerminalOutput out(xterm());
    screen.locate(4, 10);
    out.update(screen, false);
    // Most of the screen new: cleared in the new background rather than drawn cell by cell.
    screen.set_colors(Colors{7, 1});
    screen.clear();
    screen.locate(4, 10);
    EXPECT_EQ(out.update(screen, false), "\x1b[0;37;44m\x1b[H\x1b[2J\x1b[4;10H");

    screen.locate(6, 1);
    screen.print("0123456789");
    screen.locate(4, 10);
    out.update(screen, false);
    // The digits were the only text in row 6, so the row is now blank from column 1 to its end in
    // the current background, and one three-byte erase replaces ten blanks. It relies on
    // back_color_erase to keep the blue.
    screen.locate(6, 1);
    screen.print("          ");
    screen.locate(4, 10);
    EXPECT_EQ(out.update(screen, false), "\x1b[6;1H\x1b[K\x1b[4;10H");
}

TEST_F(TerminalOutputTest, RunsOfOneAsciiCharacterAreRepeatedByTheTerminal) {
    TerminalAbilities rep = xterm();
    rep.repeat_glyph = true;
    TerminalOutput out(rep);
    screen.show_cursor(false);
    std::string bytes = change(out, [](ScreenModel& s) {
        s.locate(2, 1);
        // Twelve A's are one written and eleven repeated, hence the 11 in the expected sequence.
        s.print("AAAAAAAAAAAAx");
        s.print(std::string(10, '\xc4'));  // a frame's edge: repeated by few terminals
    });
    EXPECT_EQ(bytes, "\x1b[2;1HA\x1b[11bx" + cp437_to_utf8(std::string(10, '\xc4')));
    EXPECT_EQ(change(out,
                     [](ScreenModel& s) {
                         // These two cells hold an A already, so the model is the same after the
                         // edit.
                         s.locate(2, 2);
                         s.print("AA");
                     }),
              "")
        << "only what changed";
}

TEST_F(TerminalOutputTest, TheLastCellIsLeftAloneWhereItWouldScroll) {
    TerminalAbilities old = xterm();
    old.last_cell_scrolls = true;
    TerminalOutput out(old);
    screen.show_cursor(false);
    std::string bytes = change(out, [](ScreenModel& s) {
        // The b lands in row 25, column 80, the terminal's own last cell, where writing it would
        // scroll the whole picture up. It is held back and only the a goes out.
        s.locate(25, 79);
        s.print("ab");
    });
    EXPECT_EQ(bytes, "\x1b[25;79Ha");
}

TEST_F(TerminalOutputTest, ALargerTerminalShowsTheScreenInItsMiddle) {
    TerminalAbilities old = xterm();
    old.last_cell_scrolls = true;
    TerminalOutput out(old);
    // The margins are half of what is left over, rounded down: (30 - 25) / 2 = 2 and (101 - 80) /
    // 2 = 10. Row 25, column 79 is therefore sent as 27;89.
    out.set_size(30, 101);  // 2 rows above, 10 columns to the left
    screen.show_cursor(false);
    std::string first = out.update(screen, false);
    EXPECT_EQ(first.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J")
        << "cleared in the terminal's own colors, so the margin keeps them";
    EXPECT_NE(first.find("\x1b[3;11H"), std::string::npos) << "the screen drawn from row 3";
    std::string bytes = change(out, [](ScreenModel& s) {
        s.locate(25, 79);
        s.print("ab");
    });
    EXPECT_EQ(bytes, "\x1b[27;89Hab") << "the last cell is drawn: it is not the terminal's";
    // Row 6 of the screen is row 8 of the terminal. The digits leave the cursor on that row, so
    // the next change needs only a column jump, to 1 + 10 = 11.
    change(out, [](ScreenModel& s) {
        s.locate(6, 1);
        s.print("0123456789");
    });
    bytes = change(out, [](ScreenModel& s) {
        s.locate(6, 1);
        s.print("          ");
    });
    EXPECT_EQ(bytes, "\x1b[11G          ") << "blanks drawn: an erase would reach past the edge";
}

TEST_F(TerminalOutputTest, AResizedTerminalGetsItsJumpsAnew) {
    TerminalOutput out(xterm());
    screen.show_cursor(false);
    // Alternates a and b, so that each call changes the cell and has something to send.
    const auto mark = [](ScreenModel& s) {
        s.locate(3, 5);
        s.print(s.char_at(3, 5) == 'a' ? "b" : "a");
    };
    EXPECT_EQ(change(out, mark), "\x1b[3;5Ha");
    out.set_size(30, 101);  // 2 rows above, 10 columns to the left
    screen.locate(1, 1);
    EXPECT_EQ(change(out, mark), "\x1b[5;15Hb") << "the jump of the larger terminal";
    out.set_size(25, 80);
    // The new size makes the update inside change repaint, which ends on the b in row 3. The
    // cursor is then on the right row and the column is enough.
    EXPECT_EQ(change(out, mark), "\x1b[5Ga") << "the column of the screen's own size";
}

// The size notice replaces the screen on the whole terminal: cleared in the terminal's own
// colors (or, without a clear, every cell written), so no frame stays beside it, and the
// screen is drawn whole when it comes back.
TEST_F(TerminalOutputTest, TheSizeNoticeLeavesNothingOfTheScreen) {
    screen.show_cursor(false);
    screen.set_colors(Colors{14, 1});
    screen.clear();
    screen.print("\xda\xc4\xc4\xbf");
    TerminalOutput out(xterm());
    out.update(screen, false);
    // Both sides are now below 25 by 80, so the notice takes the place of the screen.
    out.set_size(20, 70);
    EXPECT_EQ(
        out.notice({"MIV needs a window of 80 x 25.", "This one is 70 x 20."}),
        "\x1b[0m\x1b[H\x1b[2J\x1b[1;1HMIV needs a window of 80 x 25.\x1b[2;1HThis one is 70 x "
        "20.");
    out.set_size(25, 80);
    const std::string back = out.update(screen, false);
    // Ten bytes come first: the color sequence "\x1b[0;93;44m", so the clear fills with the
    // screen's own background.
    EXPECT_EQ(back.find("\x1b[H\x1b[2J"), 10u) << "cleared and drawn whole";
    EXPECT_NE(back.find("┌──┐"), std::string::npos);

    TerminalAbilities no_clear = xterm();
    no_clear.clear_screen.clear();
    no_clear.enter_line_drawing = no_clear.exit_line_drawing = "";
    TerminalOutput bare(no_clear);
    bare.update(screen, false);
    // In 10 columns the message is cut after "MIV needs ", and rows 2 and 3 are overwritten with
    // blanks because nothing else would remove the old picture.
    bare.set_size(3, 10);
    EXPECT_EQ(bare.notice({"MIV needs a window of 80 x 25."}),
              "\x1b[0m\x1b[1;1HMIV needs \x1b[2;1H          \x1b[3;1H         ")
        << "each row blanked to the edge, the bottom-right cell left alone";
}

// With NO_COLOR: the terminal's own colors, highlights (the swapped pair, or another background)
// in reverse video and bold, whatever colors the settings give.
TEST_F(TerminalOutputTest, WithoutColorHighlightsAreReverseAndBold) {
    TerminalAbilities plain = xterm();
    plain.no_color = true;
    struct Case {
        int text, background;
    };
    // Backgrounds fold into 0-7, so 14 on 6 swapped becomes 6 on 6. That highlight has the same
    // background as normal text and is recognised only as the swapped pair.
    for (Case normal : {Case{7, 0}, Case{14, 1}, Case{14, 6}, Case{16, 3}}) {
        SCOPED_TRACE(std::to_string(normal.text) + " on " + std::to_string(normal.background));
        TerminalOutput out(plain);
        ScreenModel s;
        s.show_cursor(false);
        s.set_colors(Colors{normal.text, normal.background});
        s.clear();
        const std::string first = out.update(s, false);
        // The same prefix would begin a jump to row 3, but a screen that is blank all over needs
        // no jump besides the home of the clear.
        EXPECT_EQ(first.find("\x1b[3"), std::string::npos) << "no text color";
        EXPECT_EQ(first.find("\x1b[4"), std::string::npos) << "no background color";
        s.locate(2, 1);
        s.set_colors(Colors{normal.background, normal.text});
        s.print("H");
        s.set_colors(Colors{normal.text, normal.background});
        s.print("n");
        // Blinking normal text: the highlight does not blink, the plain text again does.
        const bool blinks = normal.text >= 16;
        // Adding bold and reverse needs no reset, but dropping them or the blink does, so every
        // change that takes something away starts with 0.
        EXPECT_EQ(out.update(s, false),
                  blinks ? "\x1b[2;1H\x1b[0;1;7mH\x1b[0;5mn" : "\x1b[2;1H\x1b[1;7mH\x1b[0mn");
    }

    // New normal colors: every cell is judged anew.
    TerminalOutput out(plain);
    screen.show_cursor(false);
    screen.set_colors(Colors{0, 7});
    screen.print("H");
    screen.set_colors(Colors{7, 0});
    out.update(screen, false);
    // No cell is written after the last update. Only the current colors differ, and they decide
    // what counts as normal, so the whole screen has to be sent again.
    screen.set_colors(Colors{7, 1});  // the background editor, one step on
    EXPECT_NE(out.update(screen, false).find("\x1b[2J"), std::string::npos);
}

TEST_F(TerminalOutputTest, EachRingOfTheBellIsCountedOnceByTheNextUpdate) {
    TerminalOutput out(xterm());
    out.update(screen, false);
    EXPECT_EQ(out.last_count().bells, 0);
    screen.bell();
    out.update(screen, false);
    EXPECT_EQ(out.last_count().bells, 1) << "a ring with nothing else changed still goes out";
    screen.bell();
    screen.bell();
    screen.print("x");
    // The count covers one update, not the life of the output: 2 here rather than 3, the first
    // ring having gone out before.
    out.update(screen, true);
    EXPECT_EQ(out.last_count().bells, 2) << "two rings before one update, a repaint too";
    out.update(screen, false);
    EXPECT_EQ(out.last_count().bells, 0) << "a ring is sounded once";
}

TEST(WithoutPadding, DropsDelayMarks) {
    EXPECT_EQ(without_padding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
    // The mark may carry * and / after the number, and these go with it. A $ with no < behind it
    // is ordinary text and stays.
    EXPECT_EQ(without_padding("a$<5*/>b$"), "ab$");
}

}  // namespace
}  // namespace miv
