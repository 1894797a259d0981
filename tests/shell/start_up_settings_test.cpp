/*
 * Runs start_up on an Application with a headless screen, in a fresh folder for each case, and
 * reads the result from the application's fields, the screen's cells and the files left there.
 * Files and keys are set up first, because start_up uses them while it runs.
 */
#include <gtest/gtest.h>

#include "platform/files/dos_files.h"
#include "shell/start_up.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(StartUpSettings, TheConfigurationSetsColorsAndTheDataFile) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.cfg", "STARTUP DATA FILE = conv\r\nTEXT COLOR = 14\r\n"));
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    app.command_tail = "/N";
    start_up(app);
    EXPECT_EQ(app.tk.normal.text, 14);
    // The name conv from miv.cfg comes out in capitals, while the extension added to it stays
    // lower case.
    EXPECT_EQ(app.files.data_file, "CONV.dat");
    EXPECT_EQ(app.settings.data_file_base, "CONV");
    EXPECT_EQ(h.screen.cell(10, 10).text, 14);
}

TEST(StartUpSettings, TheBannerIsShownUnlessTheTailIsSlashN) {
    struct Case {
        const char* tail;
        bool shown;
    };
    const Case cases[] = {{"", true}, {"/n", false}, {"/N", false}, {"/N x", true}, {"/NN", true}};
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("miv.ban", "WELCOME\r\n"));
        HeadlessScreen h;
        Application app(h.screen, h.keyboard);
        app.command_tail = c.tail;
        if (c.shown) h.press_char('k');  // without a key planned, a wait would throw
        start_up(app);
        EXPECT_EQ(h.text(1, 1, 7), c.shown ? "WELCOME" : "       ") << c.tail;
        // None left over means that a shown banner took its one key.
        EXPECT_EQ(h.keyboard.remaining(), 0u) << c.tail;
    }
}

TEST(StartUpSettings, AFirstRunInAnEmptyFolderNamesMetricDat) {
    TempDir dir;
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    // No key is planned: without a miv.ban there must be no wait.
    start_up(app);
    EXPECT_EQ(app.files.data_file, "METRIC.DAT");
    EXPECT_EQ(app.settings.data_file_base, "METRIC");
    EXPECT_TRUE(dos::exists("miv.cfg"));
}

}  // namespace
}  // namespace miv
