/*
 * Checks how memory cells are kept in mem.tmp between runs, and how a program notices another one
 * in the same folder. Loading fills the cells from the file's lines and also fixes what later
 * counts as changed; saving writes changed cells and takes the others from the file as it is by
 * then. So the order of loads, changes and saves is what the tests on two runs vary. The file name
 * is relative, which is why each test first makes its TempDir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "numbers/memory_cells.h"
#include "platform/files/dos_files.h"
#include "platform/files/folder_lock.h"
#include "support/memory_cell_values.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(MemoryCellsFile, SavesTheExactLinesAndLoadsThemBack) {
    TempDir dir;
    MemoryCells cells;
    cells.cell(1) = decimal_from_double(7.62);
    ASSERT_TRUE(save_memory_cells(cells));
    // One line for each cell, ended by CR LF. A number has a blank or a minus before it and a
    // blank after it; cells never set are written as 0.
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 7.62 \r\n 0 \r\n 0 \r\n 0 \r\n");

    cells.cell(2) = decimal_from_double(-1.0 / 3.0);
    cells.cell(3) = decimal_from_double(12.5);
    cells.cell(4) = decimal_from_double(1e20);
    ASSERT_TRUE(save_memory_cells(cells));
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(),
              " 7.62 \r\n-.3333333333333333 \r\n 12.5 \r\n 1D+20 \r\n");

    MemoryCells loaded;
    clear_memory_cells(loaded);
    load_memory_cells(loaded);
    EXPECT_DOUBLE_EQ(loaded.cell(1).value(), 7.62);
    EXPECT_DOUBLE_EQ(loaded.cell(2).value(), -1.0 / 3.0);
    EXPECT_DOUBLE_EQ(loaded.cell(3).value(), 12.5);
    EXPECT_DOUBLE_EQ(loaded.cell(4).value(), 1e20);
}

// 16 digits of the largest double read back beyond the range, as 0: the cell was lost on the
// second restart.
TEST(MemoryCellsFile, ValuesNearTheLargestDoubleSurviveRestarts) {
    TempDir dir;
    constexpr double largest = std::numeric_limits<double>::max();
    MemoryCells cells;
    // The largest double cut to 16 digits would be 1.797693134862316D+308, which is above the
    // range. 0.1 + 0.2 also needs 17 digits to differ from 0.3, while 7.62 reads back exactly from
    // its short form and keeps it.
    set_cell_values(cells, {largest, -largest, 0.1 + 0.2, 7.62});
    // The second round saves what the first one loaded, so a loss that shows only after a reload
    // is found too.
    for (int restart = 0; restart < 2; ++restart) {
        ASSERT_TRUE(save_memory_cells(cells));
        EXPECT_EQ(dos::read_bytes("mem.tmp").value(),
                  " 1.7976931348623157D+308 \r\n-1.7976931348623157D+308 \r\n"
                  " 3.0000000000000004D-01 \r\n 7.62 \r\n");
        clear_memory_cells(cells);
        load_memory_cells(cells);
        // Compares exactly, without the tolerance of EXPECT_DOUBLE_EQ, since a restart must not
        // change a single bit.
        EXPECT_EQ(cell_values(cells), (std::array<double, 4>{largest, -largest, 0.1 + 0.2, 7.62}));
    }
}

TEST(MemoryCellsFile, ShortLongAndBadFiles) {
    TempDir dir;
    MemoryCells cells;
    set_cell_values(cells, {9, 9, 9, 9});
    load_memory_cells(cells);  // no file: nothing changes
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{9, 9, 9, 9}));

    // A line that is no number sets its cell to 0, but a cell without a line keeps its value: M2
    // becomes 0, M3 and M4 stay 9.
    ASSERT_TRUE(dos::write_bytes("MEM.TMP", " 1\r\nkg\n"));
    load_memory_cells(cells);
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{1, 0, 9, 9}));

    // Lines after the fourth are ignored, even one out of range, and a bare LF ends a line as well
    // as CR LF.
    ASSERT_TRUE(dos::write_bytes("MEM.TMP", "1\n2\n3\n4\n5\n1E999\n"));
    load_memory_cells(cells);
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{1, 2, 3, 4}));

    // M1 held 1 from the load before, so 0 shows that a number out of range overwrites the cell.
    ASSERT_TRUE(dos::write_bytes("MEM.TMP", "1E999\n"));
    load_memory_cells(cells);
    EXPECT_EQ(cells.cell(1).value(), 0.0);
}

TEST(MemoryCellsFile, ClearAndUnwritableFile) {
    TempDir dir;
    MemoryCells cells;
    set_cell_values(cells, {1, 2, 3, 4});
    cells.selected = 3;
    clear_memory_cells(cells);
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(cells.selected, 1);

    std::filesystem::create_directory("mem.tmp");  // cannot be replaced by a file
    EXPECT_FALSE(save_memory_cells(cells));
}

// A mem.tmp that is there but cannot be read holds the user's cells: read as zeros, never
// replaced, though the folder would let it be.
TEST(MemoryCellsFile, AFileThatCannotBeReadIsNeverReplaced) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("mem.tmp", " 7.62 \r\n"));
    ::chmod("mem.tmp", 0);
    ::chmod(".", 0777);
    // Returns true only if the load marked the file as unreadable with zeros in M1 and the save
    // then refused. Setting M2 in between gives the save something to write, so the refusal does
    // not come from having no change.
    auto run = [] {
        MemoryCells cells;
        load_memory_cells(cells);
        const bool read_as_zero =
            cells.file == MemoryFile::unreadable && cells.cell(1).value() == 0.0;
        cells.cell(2) = decimal_from_double(5);
        return read_as_zero && !save_memory_cells(cells);
    };
    bool kept = false;
    if (::geteuid() != 0) {
        kept = run();
    } else {
        // Permissions do not bind root: the run is made by nobody.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, because after setuid the process has no right left to change
            // it. The child reports through its exit code and leaves by _exit, so neither the test
            // runner's exit handlers nor the TempDir's destructor run a second time.
            const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && run();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal counts as a failure, not only one with a nonzero code.
        kept = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_TRUE(kept);
    ::chmod("mem.tmp", 0644);
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 7.62 \r\n");
}

// Two runs in one folder, each saving at its exit: each writes the cells it changed and keeps
// what the other saved.
TEST(MemoryCellsFile, TwoRunsInOneFolderKeepEachOthersCells) {
    struct Case {
        const char* before;  // mem.tmp when both start; nullptr: none
        const char* after;
    };
    const Case cases[] = {
        {nullptr, " 111 \r\n 222 \r\n 0 \r\n 0 \r\n"},
        {" 1 \r\n 2 \r\n 3 \r\n 4 \r\n", " 111 \r\n 222 \r\n 3 \r\n 4 \r\n"},
        {"9\n", " 111 \r\n 222 \r\n 0 \r\n 0 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no mem.tmp");
        TempDir dir;
        if (c.before) {
            ASSERT_TRUE(dos::write_bytes("mem.tmp", c.before));
        }
        // Both load before either saves, so b still holds the old M1 when its turn comes. In the
        // second case a writes 111, 2, 3, 4; b changed only M2 and takes the 111 from the file.
        MemoryCells a, b;
        load_memory_cells(a);
        load_memory_cells(b);
        a.cell(1) = decimal_from_double(111);
        b.cell(2) = decimal_from_double(222);
        ASSERT_TRUE(save_memory_cells(a));
        ASSERT_TRUE(save_memory_cells(b));
        EXPECT_EQ(dos::read_bytes("mem.tmp").value(), c.after);
        EXPECT_EQ(b.cell(1).value(), 111) << "the saved run now holds what the file holds";
    }

    // A cell stored back to the value it had is not a change; F2's zeros are.
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("mem.tmp", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n"));
    MemoryCells a, b;
    load_memory_cells(a);
    load_memory_cells(b);
    set_cell_values(a, {5, 6, 7, 8});
    ASSERT_TRUE(save_memory_cells(a));
    // Changes are found by comparing values with those loaded, not by noting each store. At its
    // save b holds 0, 2, 0, 0 against the loaded 1, 2, 3, 4: M2 is unchanged and keeps the 6 that
    // a wrote, the three zeros replace 5, 7 and 8.
    b.cell(1) = decimal_from_double(1);
    clear_memory_cells(b);
    b.cell(2) = decimal_from_double(2);
    ASSERT_TRUE(save_memory_cells(b));
    EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 0 \r\n 6 \r\n 0 \r\n 0 \r\n");
}

TEST(FolderLock, EachMivKnowsWhetherAnotherIsInTheFolder) {
    TempDir dir;
    {
        // Presence lasts as long as the object, so the inner block matters: both must be destroyed
        // before the last one looks. Two objects in one process already see each other, so no
        // second process is needed here.
        const FolderPresence first;
        EXPECT_FALSE(first.another_was_there());
        const FolderPresence second;
        EXPECT_TRUE(second.another_was_there());
    }
    const FolderPresence after;
    EXPECT_FALSE(after.another_was_there()) << "both have gone";
}

}  // namespace
}  // namespace miv
