#include <gtest/gtest.h>

#include <limits>

#include "numbers/memory_cells.h"
#include "platform/files/dos_files.h"
#include "support/memory_cell_values.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(MemoryCellsFile, SavesTheExactLinesAndLoadsThemBack) {
    TempDir dir;
    MemoryCells cells;
    cells.cell(1) = decimal_from_double(7.62);
    ASSERT_TRUE(save_memory_cells(cells));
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
    set_cell_values(cells, {largest, -largest, 0.1 + 0.2, 7.62});
    for (int restart = 0; restart < 2; ++restart) {
        ASSERT_TRUE(save_memory_cells(cells));
        EXPECT_EQ(dos::read_bytes("mem.tmp").value(),
                  " 1.7976931348623157D+308 \r\n-1.7976931348623157D+308 \r\n"
                  " 3.0000000000000004D-01 \r\n 7.62 \r\n");
        clear_memory_cells(cells);
        load_memory_cells(cells);
        EXPECT_EQ(cell_values(cells), (std::array<double, 4>{largest, -largest, 0.1 + 0.2, 7.62}));
    }
}

TEST(MemoryCellsFile, ShortLongAndBadFiles) {
    TempDir dir;
    MemoryCells cells;
    set_cell_values(cells, {9, 9, 9, 9});
    load_memory_cells(cells);  // no file: nothing changes
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{9, 9, 9, 9}));

    ASSERT_TRUE(dos::write_bytes("MEM.TMP", " 1\r\nkg\n"));
    load_memory_cells(cells);
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{1, 0, 9, 9}));

    ASSERT_TRUE(dos::write_bytes("MEM.TMP", "1\n2\n3\n4\n5\n1E999\n"));
    load_memory_cells(cells);
    EXPECT_EQ(cell_values(cells), (std::array<double, 4>{1, 2, 3, 4}));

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

}  // namespace
}  // namespace miv
