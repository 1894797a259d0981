#include "convert/index_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "convert/letter_groups.h"
#include "formats/data_record.h"
#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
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
        ASSERT_TRUE(make_table("t.dat", kIndexTable));
        context.data_file = "t.dat";
        context.data_index = "t.ndx";
        context.data_file_base = "t";
        context.program_version = "1.4";
    }
    void type(const std::string& keys) { keyboard.type(keys); }
    void press(int scan_code) { keyboard.push(extended_key(scan_code)); }
    // Runs INDEX to its end; every key must have been used. The table a search made current.
    std::optional<std::string> run() {
        keyboard.snaps.clear();
        std::optional<std::string> made_current = index_screen(context);
        EXPECT_EQ(keyboard.remaining(), 0u);
        EXPECT_EQ(tk.windows.level, 0);
        return made_current;
    }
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
    ASSERT_TRUE(dos::write_bytes("t.unt", "metres\tlength\tm\t1\t0\tsi\t-\tm\n"));
    context.unit_model_file = "t.unt";
    press(keys::kRight);
    press(keys::kRight);
    type("/");
    keyboard.snap();  // 0: the field, empty: every conversion
    type("cent");
    keyboard.snap();  // 1: narrowed to centimetres
    type("\b\b\b\b");
    type("KM");
    keyboard.snap();  // 2: kilometres, as km names them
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

TEST(IndexTable, OnlyTheMivFoldersOwnTablesHaveTheirIndexRewritten) {
    ScreenModel screen;
    FakeKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};
    DisplaySettings display;
    MemoryCells memory;
    ConvertContext context{tk, display, memory};
    struct Case {
        const char* data_file;
        const char* data_index;
        bool writable;
    } cases[] = {
        {"metric1.dat", "metric1.ndx", true},
        {"/usr/share/miv/metric1.dat", "/usr/share/miv/metric1.ndx", false},  // shipped
        {"/srv/shared/KITCHEN.DAT", "/srv/shared/KITCHEN.ndx", false},        // a miv.cfg's path
        {"../kitchen.dat", "../kitchen.ndx", false},
        {"sub/t.dat", "sub/t.ndx", false},
    };
    for (const Case& c : cases) {
        context.data_file = c.data_file;
        context.data_index = c.data_index;
        EXPECT_EQ(index_writable(context), c.writable) << c.data_file;
    }
}

// A table named outside the MIV folder is read-only, as a shipped one is: with AUTO INDEX on
// its index is checked, never rewritten, and a stale entry stops the program for maintenance
// where the MIV folder's own table has it rewritten. No AUTO INDEX box shows.
TEST_F(IndexFixture, ATableOutsideTheFolderIsNeverReindexed) {
    namespace fs = std::filesystem;
    context.auto_index = true;
    // The MIV folder's own table: its stale entry for I (the middle of its group) is mended.
    ASSERT_TRUE(set_index_entry("t.ndx", 9, 4));
    type("i");
    keyboard.snap();
    type("\x1b");
    run();
    EXPECT_EQ(text(0, 5, 1, 30), "│inches »» centimetres");
    EXPECT_EQ(text(0, 24, 69, 79), "RE-INDEXING");

    // The same table elsewhere, with the same stale entry.
    fs::create_directory("elsewhere");
    ASSERT_TRUE(make_table("elsewhere/t.dat", kIndexTable));
    ASSERT_TRUE(set_index_entry("elsewhere/t.ndx", 9, 4));
    const auto stale = dos::read_bytes("elsewhere/t.ndx");
    context.data_file = "elsewhere/t.dat";
    context.data_index = "elsewhere/t.ndx";
    screen.clear();
    keyboard.snaps.clear();
    type("a");
    keyboard.snap();  // A's entry is sound: its list opens
    type("i");        // I typed in the list opens I
    try {
        index_screen(context);
        ADD_FAILURE() << "I opened through its stale entry";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(), maintenance_message("elsewhere/t.dat"));
    }
    EXPECT_EQ(text(0, 5, 1, 30), "│acres »» hectares");
    EXPECT_EQ(text(0, 24, 69, 79), "");  // no AUTO INDEX
    EXPECT_EQ(screen.row_text(24).find("AUTO INDEX"), std::string::npos);
    EXPECT_EQ(dos::read_bytes("elsewhere/t.ndx"), stale);
}

// The search goes through every table of the folder: a hit of another table names it in the
// category's place, and opening it makes that table current (the file box shows it) for the
// rest of INDEX and after. A table without its index, or edited since mivdat ran, is left out
// and stops nothing.
TEST_F(IndexFixture, SearchFindsTheOtherTablesAndOpensThemAsCurrent) {
    ASSERT_TRUE(
        make_table("kitchen.dat", {table_line("cups", "millilitres", "236.5882365", "cooking"),
                                   table_line("inches of butter", "grams", "28", "cooking")}));
    ASSERT_TRUE(make_table("broken.dat", {table_line("inches, broken", "cm", "2.54", "x")}));
    std::string broken = *dos::read_bytes("broken.dat");
    broken[kDataWidth] = ' ';  // its marker
    ASSERT_TRUE(dos::write_bytes("broken.dat", broken));
    ASSERT_TRUE(make_table("unindexed.dat", {table_line("inches, unindexed", "cm", "2.54", "x")}));
    ASSERT_TRUE(dos::remove_file("unindexed.ndx"));
    type("/inch");
    keyboard.snap();  // 0: the hits of both tables
    press(keys::kDown);
    press(keys::kDown);
    type("\r");
    keyboard.snap();  // 1: the kitchen conversion, the kitchen table current
    type("\x1b");
    keyboard.snap();  // 2: back on the list, the tables named as they are now
    type("\x1b");
    type("c");
    keyboard.snap();  // 3: C of the kitchen table
    type("\x1b");
    EXPECT_EQ(run(), "kitchen.dat");
    EXPECT_EQ(text(0, 2, 13, 67), "│ /inch                                       3 found │");
    EXPECT_EQ(text(0, 5),
              "│inches »» centimetres                                     length              │");
    EXPECT_EQ(text(0, 6, 1, 30), "│Inches »» millimetres");
    EXPECT_EQ(text(0, 7),
              "│inches of butter »» grams                                 KITCHEN             │");
    EXPECT_EQ(text(0, 2, 68, 80), "│ T         │");
    EXPECT_EQ(text(1, 11, 3, 30), "From │ inches of butter");
    EXPECT_EQ(text(1, 2, 68, 80), "│ KITCHEN   │");
    EXPECT_EQ(text(2, 5),
              "│inches »» centimetres                                     T                   │");
    EXPECT_EQ(text(2, 7),
              "│inches of butter »» grams                                 cooking             │");
    EXPECT_TRUE(highlighted(2, 7, 2));
    EXPECT_EQ(text(3, 5, 1, 30), "│cups »» millilitres");
    EXPECT_EQ(context.data_file, "kitchen.dat");
    EXPECT_EQ(context.data_index, "kitchen.ndx");
}

// Opening a hit of the table INDEX began with, after another was made current, makes it
// current again: no change for the caller to take.
TEST_F(IndexFixture, BackToTheFirstTableIsNoChange) {
    ASSERT_TRUE(
        make_table("kitchen.dat", {table_line("inches of butter", "grams", "28", "cooking")}));
    type("/inch");
    press(keys::kDown);
    press(keys::kDown);
    type("\r\x1b");
    press(keys::kUp);
    press(keys::kUp);
    type("\r\x1b\x1b\x1b");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(context.data_file, "t.dat");
}

}  // namespace
}  // namespace miv
