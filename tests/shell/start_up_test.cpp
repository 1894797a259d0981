/*
 * Checks what start-up settles before the main menu appears: the data file names, the banner and
 * the notice about a second MIV. The name tests call the helpers directly. The session tests load
 * a key script that ends with e, let run_miv go through to its exit, and then look at the screen
 * left behind or at snapshots taken on the way. They run in a temporary folder, where miv.cfg and
 * the presence of another MIV are looked for.
 */
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/files/dos_files.h"
#include "platform/files/file_name.h"
#include "platform/files/folder_lock.h"
#include "support/fake_keyboard.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

// The split is in the file's own name: a folder's dot never cuts it (the index of ../x.dat is
// ../x.ndx, not ".ndx").
TEST(SplitFileName, SplitsAtTheFirstDotOfTheFileItself) {
    struct Case {
        std::string name, base, ext, name_after;
    };
    // A name without a dot gains .dat, as conv becomes conv.dat. In "x." the dot is there, so the
    // extension stays empty and nothing is added.
    const Case cases[] = {
        {"metric1.dat", "metric1", "dat", "metric1.dat"},
        {"conv", "conv", "dat", "conv.dat"},
        {"a.b.dat", "a", "b.dat", "a.b.dat"},
        {"METRIC.DAT", "METRIC", "DAT", "METRIC.DAT"},
        {"x.", "x", "", "x."},
        {"../x.dat", "../x", "dat", "../x.dat"},
        {"../X", "../X", "dat", "../X.dat"},
        {"./t", "./t", "dat", "./t.dat"},
        {"/srv/v1.2/kitchen.dat", "/srv/v1.2/kitchen", "dat", "/srv/v1.2/kitchen.dat"},
        {"/srv/v1.2/kitchen", "/srv/v1.2/kitchen", "dat", "/srv/v1.2/kitchen.dat"},
    };
    // Each case is copied because split_file_name may change the name it is given. The "old"
    // values would show if base or ext were left unset.
    for (Case t : cases) {
        std::string base = "old", ext = "old";
        split_file_name(t.name, base, ext);
        EXPECT_EQ(base, t.base);
        EXPECT_EQ(ext, t.ext);
        EXPECT_EQ(t.name, t.name_after);
    }
}

TEST(StartUp, DataFileNamesFollowTheStartUpFile) {
    FileNames files;
    std::string base;
    set_data_file_names(files, base, "");
    EXPECT_EQ(files.data_file, "metric1.dat");
    EXPECT_EQ(base, "metric1");
    EXPECT_EQ(files.data_index, "metric1.ndx");
    // files and base still hold the metric1 names, so this call must replace them all.
    set_data_file_names(files, base, "CONV");
    EXPECT_EQ(files.data_file, "CONV.dat");
    EXPECT_EQ(base, "CONV");
    EXPECT_EQ(files.data_extension, "dat");
    EXPECT_EQ(files.data_index, "CONV.ndx");
    EXPECT_EQ(files.reference_text, "miv.txt");
    EXPECT_EQ(files.reference_index, "miv.ndx");
    EXPECT_EQ(files.directory_list, "dir.tmp");
}

TEST(StartUp, OnlyTheWholeTailSlashNSkipsTheBanner) {
    EXPECT_TRUE(banner_suppressed("/N"));
    EXPECT_TRUE(banner_suppressed("/n"));
    EXPECT_FALSE(banner_suppressed(""));
    EXPECT_FALSE(banner_suppressed("/N x"));
    EXPECT_FALSE(banner_suppressed("/NX"));
}

TEST(StartUp, ExitLeavesTheScreenClearedInGreyOnBlack) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.cfg", "TEXT COLOR = 14\r\nBACKGROUND COLOR = 4\r\n"));
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    app.command_tail = "/N";
    h.keyboard.type("e");
    run_miv(app);
    // The configured colours stay in the application's state; the grey on black checked below
    // belongs to the screen alone.
    EXPECT_EQ((std::array{app.tk.normal.text, app.tk.normal.background}), (std::array{14, 4}));
    EXPECT_EQ(app.tk.windows.level, 0);
    for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(h.text(r), std::string(80, ' '));
    EXPECT_EQ(h.screen.cell(2, 2), (Cell{' ', 7, 0}));
    EXPECT_EQ(h.screen.text_color(), 7);
    EXPECT_EQ(h.screen.background_color(), 0);
}

TEST(StartUp, ASecondMivInTheFolderIsToldSoAndGoesOn) {
    TempDir dir;
    // Stands for the first MIV and must live until run_miv has returned.
    const FolderPresence first;
    ScreenModel screen;
    FakeKeyboard keys(screen);
    Application app(screen, keys);
    app.command_tail = "/N";
    // A snapshot is taken when the next key is asked for: the first shows the box before the blank
    // answers it, the second the menu before e.
    keys.snap();
    keys.type(" ");
    keys.snap();
    keys.type("e");
    run_miv(app);
    ASSERT_EQ(keys.snaps.size(), 2u);
    const ScreenModel& box = keys.snaps[0];
    // 39 bytes are the 37 characters of the message and a frame byte on each side. The literal is
    // split after \xb3 because the A of Another would otherwise be read as another hex digit.
    EXPECT_EQ(box.row_bytes(12).substr(20, 39),
              "\xb3"
              "Another MIV is running in this folder\xb3");
    EXPECT_EQ(box.row_bytes(14).substr(20, 17), "\xb3..press any key ");
    EXPECT_NE(keys.snaps[1].row_text(2).find("INDEX  FILES"), std::string::npos)
        << "then the main menu, as usual";
}

}  // namespace
}  // namespace miv
