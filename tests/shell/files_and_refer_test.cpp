// FILES and REFER entered from the main menu: what they leave in the application's state.
#include <gtest/gtest.h>

#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "support/conversion_tables.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

// The base class supplies screen and keyboard, so both exist before app is built from them.
// Members go in reverse order, so app is gone before the temporary folder.
struct FromMainMenu : HeadlessScreen {
    TempDir dir;
    Application app{screen, keyboard};

    // The tests enter run_main_menu directly, without run_miv, so the file names are set by hand
    // here.
    FromMainMenu() { set_data_file_names(app.files, app.settings.data_file_base, "metric.dat"); }
    // Runs the menu until the script runs out, waiting on the bar again.
    void run() { EXPECT_THROW(run_main_menu(app), KeyScriptExhausted); }
};

TEST(FilesFromTheMainMenu, TheChosenFileIsTheCurrentDataFile) {
    FromMainMenu m;
    for (const char* name : {"metric.dat", "Update.DAT"}) ASSERT_TRUE(dos::write_bytes(name, "x"));
    m.keyboard.type("f");
    // Down moves from METRIC to UPDATE, and Enter takes it.
    m.press(keys::kDown);
    m.press_char('\r');
    m.run();
    EXPECT_EQ(m.text(2, 70), "│ UPDATE  │");
    // On disk the file is Update.DAT. The name kept is the base in capitals with a lower-case
    // extension, and the index name is built from the same base.
    EXPECT_EQ(m.app.files.data_file, "UPDATE.dat");
    EXPECT_EQ(m.app.files.data_extension, "dat");
    EXPECT_EQ(m.app.files.data_index, "UPDATE.ndx");
    EXPECT_EQ(m.app.settings.data_file_base, "UPDATE");
    EXPECT_EQ(m.app.tk.windows.level, 3);

    // Esc leaves it as it is.
    m.keyboard.type("f\x1b");
    m.run();
    EXPECT_EQ(m.app.files.data_file, "UPDATE.dat");
    EXPECT_EQ(m.text(2, 70), "│ UPDATE  │");
}

TEST(FilesFromTheMainMenu, TheNextIndexOpensTheChosenTable) {
    FromMainMenu m;
    // The tables share no letter: M has an entry only in metric, A only in UPDATE. Letter A can
    // therefore open a list only if INDEX reads the newly chosen table.
    ASSERT_TRUE(
        make_table("metric.dat", {table_line("metres", "feet", "3.2808398950131", "length")}));
    ASSERT_TRUE(
        make_table("UPDATE.DAT", {table_line("acres", "hectares", ".40468564224", "area")}));
    m.keyboard.type("f");
    m.press(keys::kDown);
    m.keyboard.type("\ria");
    m.run();
    EXPECT_EQ(m.text(2, 68), "│ UPDATE    │");
    EXPECT_EQ(m.text(5, 1, 18), "│acres »» hectares");
}

TEST(IndexFromTheMainMenu, AShippedTableIsReadInPlaceAndItsIndexNeverRewritten) {
    namespace fs = std::filesystem;
    FromMainMenu m;
    ASSERT_TRUE(make_table("metric.dat", {table_line("acres", "hectares", ".40468564224", "area"),
                                          table_line("bars", "pascals", "100000", "pressure")}));
    fs::create_directory("shipped");
    fs::rename("metric.dat", "shipped/metric.dat");
    fs::rename("metric.ndx", "shipped/metric.ndx");
    // Entry 2 stands for B. It now says that no record starts with B although the table holds
    // bars, and the bytes are read after this change, so the later comparison is with the stale
    // index.
    ASSERT_TRUE(set_index_entry("shipped/metric.ndx", 2, kNoRecord));  // B: stale
    const auto stale = dos::read_bytes("shipped/metric.ndx");
    m.app.files.shipped = fs::current_path() / "shipped";
    m.app.settings.auto_index = true;

    m.keyboard.type("ia");
    m.run();
    EXPECT_EQ(m.text(5, 1, 18), "│acres »» hectares");
    EXPECT_EQ(m.text(24, 69, 10), "") << "no AUTO INDEX on a shipped table";
    // AUTO INDEX checks the shipped index and never rewrites it: B's stale entry stops for
    // maintenance.
    m.keyboard.type("ib");
    try {
        // run() expects KeyScriptExhausted and cannot be used here. A normal return reaches
        // ADD_FAILURE, and an exhausted script escapes the catch, which fails the test too.
        run_main_menu(m.app);
        ADD_FAILURE() << "B opened through its stale entry";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines().front(), "..data file maintainance required");
    }
    EXPECT_EQ(m.text(24, 69, 10), "") << "no AUTO INDEX on a shipped table";
    EXPECT_EQ(dos::read_bytes("shipped/metric.ndx"), stale);
    EXPECT_FALSE(fs::exists("metric.ndx")) << "nothing written in the MIV folder";
}

TEST(ReferFromTheMainMenu, AMissingTextComesBackToTheMainMenu) {
    FromMainMenu m;
    // No reference text is made in the folder. After the blank, row 5 must be empty and the window
    // level back at 3, the same level as after FILES.
    m.keyboard.type("r ");
    m.run();
    EXPECT_EQ(m.text(2, 70), "│ METRIC  │");
    EXPECT_EQ(m.text(5), std::string(80, ' '));
    EXPECT_EQ(m.app.tk.windows.level, 3);
}

}  // namespace
}  // namespace miv
