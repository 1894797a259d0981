/*
 * Follows the memory cells through a run: mem.tmp is read at the start, written at exit and
 * written again before PLAX is started. Two flags in Application carry the state, memory_loaded
 * for cells that may be saved and memory_unsaved for a save that failed. run_miv covers the full
 * path, while the other tests enter at the menu or at the exit save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "support/memory_cell_values.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(MemoryCellsLifecycle, LoadedAtStartAndSavedAtExit) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("mem.tmp", " 0 \r\n 0 \r\n 12.5 \r\n"));
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    // Values that differ from the file, so that the zeros checked below must come from loading.
    // The fourth cell has no line in the file and becomes 0 as well.
    set_cell_values(app.memory, {9, 9, 9, 9});
    app.memory.selected = 3;
    h.keyboard.type("e");
    run_miv(app);
    EXPECT_EQ(cell_values(app.memory), (std::array<double, 4>{0, 0, 12.5, 0}));
    EXPECT_EQ(app.memory.selected, 1);
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 0 \r\n 0 \r\n 12.5 \r\n 0 \r\n");
    EXPECT_FALSE(app.memory_unsaved);
}

TEST(MemoryCellsLifecycle, AFileThatCannotBeWrittenIsReported) {
    TempDir dir;
    // A folder with the file's name makes the save fail.
    std::filesystem::create_directory("mem.tmp");
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    h.keyboard.type("e");
    run_miv(app);
    EXPECT_TRUE(app.memory_unsaved);
}

TEST(MemoryCellsLifecycle, SavedBeforePlaxTakesOver) {
    TempDir dir;
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    app.memory.cell(2) = decimal_from_double(7.62);
    // Entering at the menu skips the load at start-up, so the cells are marked as loaded by hand.
    app.memory_loaded = true;
    bool saved_first = false;
    app.machine.plax_installed = [] { return true; };
    app.machine.start_plax = [&] {
        // The file is read inside the hook, since a check after the run could not tell whether the
        // save came before the start.
        saved_first = dos::read_bytes("mem.tmp") == " 0 \r\n 7.62 \r\n 0 \r\n 0 \r\n";
        return false;
    };
    h.keyboard.type("p");
    EXPECT_THROW(run_main_menu(app), KeyScriptExhausted);
    EXPECT_TRUE(saved_first);
}

TEST(MemoryCellsLifecycle, AStopBeforeStartUpReadTheCellsKeepsTheFile) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("mem.tmp", " 5 \r\n"));
    HeadlessScreen h;
    Application app(h.screen, h.keyboard);
    // Nothing was loaded yet, so saving now would replace the 5 with the zeros of new cells.
    save_memory_on_exit(app);
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 5 \r\n");
    EXPECT_FALSE(app.memory_unsaved);
}

}  // namespace
}  // namespace miv
