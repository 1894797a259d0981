/*
 * Plays scripted keys into INDEX on an in-memory screen and checks pictures taken along the way.
 * Each test queues its keys, with a keyboard.snap() wherever a picture is wanted. run() then plays
 * the whole queue, and the checks read the pictures by number in the order they were queued. The
 * queue must therefore be complete before run() is called, and it must end with the keys that
 * bring INDEX back to its caller.
 */
#include "convert/index_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/dos_files.h"
#include "platform/text/cp437.h"
#include "support/conversion_tables.h"
#include "support/fake_keyboard.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

const std::vector<std::string> kIndexTable = {
    table_line("acres", "hectares", "0.40468564224", "area"),
    table_line("ares", "square metres", "100", "area"),
    table_line("inches", "centimetres", "2.54", "length"),
    table_line("Inches", "millimetres", "25.4", "length"),
    table_line("miles", "kilometres", "1.609344", "length"),
};

struct IndexFixture : ::testing::Test {
    TempDir dir;
    // The order of these members matters: keyboard and tk are built from screen, and context from
    // tk, display and memory, so each must come after what it refers to.
    ScreenModel screen;
    FakeKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};
    DisplaySettings display;
    MemoryCells memory;
    ConvertContext context{tk, display, memory};

    void SetUp() override {
        // make_table writes the index t.ndx beside the table, so a test can start INDEX without
        // preparing anything else.
        ASSERT_TRUE(make_table("t.dat", kIndexTable));
        context.data_file = "t.dat";
        context.data_index = "t.ndx";
        context.data_file_base = "t";
        context.program_version = "1.4";
    }
    void type(const std::string& keys) { keyboard.type(keys); }
    void press(int scan_code) { keyboard.push(extended_key(scan_code)); }
    // Runs INDEX to its end; every key must have been used.
    void run() {
        // Drops pictures of an earlier run only. The snaps queued for this run are still waiting
        // among the keys.
        keyboard.snaps.clear();
        index_screen(context);
        EXPECT_EQ(keyboard.remaining(), 0u);
        EXPECT_EQ(tk.windows.level, 0);
    }
    // Rows and columns count from 1 and last is included. Trailing blanks are cut, so an empty row
    // compares equal to "". Columns are picked while a cell is still one byte; only then is the
    // text made UTF-8, where a frame character takes several bytes.
    std::string text(std::size_t snap, int row, int first = 1, int last = kScreenColumns) {
        std::string bytes;
        for (int c = first; c <= last; ++c) {
            bytes += static_cast<char>(keyboard.snaps.at(snap).char_at(row, c));
        }
        while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
        return cp437_to_utf8(bytes);
    }
    bool highlighted(std::size_t snap, int row, int column) {
        const Cell& cell = keyboard.snaps.at(snap).cell(row, column);
        return cell.text == tk.highlight().text && cell.background == tk.highlight().background;
    }
};

TEST_F(IndexFixture, LetterBarListAndConversion) {
    keyboard.snap();  // the letter bar
    type("i");
    keyboard.snap();  // I's list
    // The list starts on row 5, so one Down puts the bar on row 6, the record "Inches".
    press(keys::kDown);
    type("\r");
    keyboard.snap();  // the conversion screen of the second I record
    type("\x1b");
    keyboard.snap();  // back on the list, on the same line
    type("\x1b");     // Esc in the list leaves INDEX
    run();
    EXPECT_EQ(text(0, 2),
              "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ T         │");
    EXPECT_EQ(text(1, 5),
              "│inches »» centimetres                                     length              │");
    EXPECT_EQ(text(1, 6, 1, 30), "│Inches »» millimetres");
    EXPECT_EQ(text(1, 7, 1, 40), "│");  // miles is not in I's group
    EXPECT_EQ(text(2, 11, 3, 30), "From │ Inches");
    EXPECT_EQ(text(2, 15, 3, 30), "To   │ millimetres");
    EXPECT_EQ(text(3, 4, 1, 3), "┌──");  // the frame drawn again
    EXPECT_TRUE(highlighted(3, 6, 2));
    EXPECT_FALSE(highlighted(3, 5, 2));
}

TEST_F(IndexFixture, ALetterTypedInTheListOpensItsList) {
    type("i");
    type("a");
    // The list of A has taken the place of I's, so the single Esc that follows is enough to leave
    // INDEX.
    keyboard.snap();
    type("\x1b");
    run();
    EXPECT_EQ(text(0, 5, 1, 30), "│acres »» hectares");
    EXPECT_EQ(text(0, 6, 1, 30), "│ares »» square metres");
}

TEST_F(IndexFixture, AnEmptyLetterSaysSoAndTheBarStays) {
    type("b");
    keyboard.snap();
    // This key only closes the message. It is not taken as the letter X, since B is still the
    // chosen letter in the next picture.
    type("x");
    keyboard.snap();
    type("\x1b");
    run();
    EXPECT_NE(text(0, 5).find("No Information Available"), std::string::npos) << text(0, 5);
    EXPECT_EQ(text(1, 5), "");
    // Letter n of the alphabet stands in column 13 + 2n of the bar: A in 15, B in 17, C in 19.
    EXPECT_TRUE(highlighted(1, 2, 17));  // B still chosen on the bar
    EXPECT_FALSE(highlighted(1, 2, 15));
}

TEST_F(IndexFixture, AMissingDataFileEndsIndexAtOnce) {
    context.data_file = "gone.dat";
    context.data_folder = "~/.local/share/miv";
    keyboard.snap();
    // One key answers the message and INDEX returns without asking for another; a further read
    // would find the queue empty.
    type("x");
    run();
    EXPECT_NE(text(0, 5).find("file missing: gone.dat .. put it in ~/.local/share/miv"),
              std::string::npos)
        << text(0, 5);
    EXPECT_EQ(screen.row_text(2), std::string(80, ' '));  // no INDEX boxes
}

TEST_F(IndexFixture, SlashSearchesEveryLetterAsTyped) {
    // A line of the symbol file is a symbol, a tab and the unit it stands for. Typing KM later
    // finds miles through this line, in spite of the capitals.
    ASSERT_TRUE(dos::write_bytes("t.sym", "km\tkilometres\r\n"));
    context.symbol_file = "t.sym";
    // Two steps from A choose C, so the last picture can show that the search left the chosen
    // letter alone.
    press(keys::kRight);
    press(keys::kRight);
    type("/");
    keyboard.snap();  // 0: the field, empty: every conversion
    type("cent");
    keyboard.snap();  // 1: narrowed to centimetres
    type("\b\b\b\b");
    type("KM");
    keyboard.snap();  // 2: kilometres by its symbol
    type("\b\bINCH");
    press(keys::kDown);
    type("\r");
    keyboard.snap();  // 3: the conversion screen of the second match
    type("\x1b");
    keyboard.snap();  // 4: back on the same line, the field as it was
    type("\x1b");
    keyboard.snap();  // 5: the letter bar again, on C
    type("\x1b");
    run();
    EXPECT_EQ(text(0, 2, 13, 67), "│ /                                           5 found │");
    // The frame is in column 13, a blank in 14 and the slash in 15, so the first typed character
    // goes into 16.
    EXPECT_TRUE(highlighted(0, 2, 16));  // where the next character goes
    EXPECT_EQ(text(0, 9, 1, 30), "│miles »» kilometres");
    EXPECT_EQ(text(1, 2, 13, 67), "│ /cent                                       1 found │");
    EXPECT_EQ(text(1, 5, 1, 30), "│inches »» centimetres");
    EXPECT_EQ(text(1, 6, 1, 30), "│");
    EXPECT_EQ(text(2, 5, 1, 30), "│miles »» kilometres");
    EXPECT_EQ(text(3, 11, 3, 30), "From │ Inches");
    EXPECT_EQ(text(3, 15, 3, 30), "To   │ millimetres");
    EXPECT_EQ(text(4, 2, 13, 67), "│ /INCH                                       2 found │");
    EXPECT_TRUE(highlighted(4, 6, 2));
    EXPECT_EQ(text(5, 2, 1, 70),
              "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ T");
    EXPECT_TRUE(highlighted(5, 2, 19));  // C
    EXPECT_EQ(text(5, 5), "");
}

// The list holds at most 250 entries while the count covers every match, hence "250 of 300" for an
// empty field.
TEST_F(IndexFixture, SearchCountsPastTheListsLimitAndRingsWhereNothingCanBeTyped) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        lines.push_back(table_line("unit " + std::to_string(1000 + i), "other", "2", "test"));
    }
    ASSERT_TRUE(make_table("t.dat", lines));
    type("/\b");
    keyboard.snap();  // 0: the bell, nothing to take back
    type("nothing");
    keyboard.snap();  // 1
    // The first Esc goes from the search back to the letter bar, the second leaves INDEX.
    type("\x1b\x1b");
    run();
    EXPECT_EQ(text(0, 2, 13, 67), "│ /                                        250 of 300 │");
    // Counted over the whole run, so the one ring is the backspace in the empty field; a search
    // that finds nothing makes no sound.
    EXPECT_EQ(screen.bell_count(), 1);
    EXPECT_EQ(text(1, 2, 13, 67), "│ /nothing                                 none found │");
    EXPECT_EQ(text(1, 5, 1, 30), "│");
}

}  // namespace
}  // namespace miv
