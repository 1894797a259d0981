/*
 * Drives the four memory cell boxes, the choice of a cell, and storing a value, from scripted keys
 * on a headless screen. Opening the boxes adds four window levels, choosing moves a selection kept
 * in the MemoryCells object, and storing puts a value into the chosen cell. The tests follow the
 * window level to see that windows are closed again, and read the screen to see what closing
 * restores or leaves. The last test runs the store step as the callback of a list window.
 */
#include "numbers/memory_cell_windows.h"

#include <gtest/gtest.h>

#include "screen/list_window.h"
#include "screen/window_stack.h"
#include "support/memory_cell_values.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

const std::string kUp = extended_key(keys::kUp);
const std::string kDown = extended_key(keys::kDown);

struct CellScreen : HeadlessScreen {
    MemoryCells cells;
    DisplaySettings display;
};

TEST(MemoryCellWindows, BoxesShowLabelsAndValues) {
    CellScreen s;
    set_cell_values(s.cells, {7.62, 0, -1.0 / 3.0, 1e20});
    MemoryCellBoxes boxes = open_memory_cells(s.tk, s.cells, s.display, 48, 6);
    EXPECT_EQ(boxes.box(1).number(), 1);
    EXPECT_EQ(s.tk.windows.level, 4);
    // Box i: frame rows 6 + 3 (i - 1) .. + 2, columns 48 to 78; divider at column 53.
    EXPECT_EQ(s.text(6, 48, 78), "┌────┬────────────────────────┐");
    EXPECT_EQ(s.text(7, 48, 78), "│ M1 │  7.62                  │");
    EXPECT_EQ(s.text(13, 48, 78), "│ M3 │ -.3333333333333333     │");
    EXPECT_EQ(s.text(16, 48, 78), "│ M4 │  1E+20                 │");
    EXPECT_EQ(s.text(17, 48, 78), "└────┴────────────────────────┘");

    s.display.exponential = true;
    s.display.decimals = Decimals::two;
    show_memory_cells(s.tk, s.cells, s.display, boxes);
    EXPECT_EQ(s.text(7, 48, 78), "│ M1 │  7.62E+00              │");
    EXPECT_EQ(s.text(10, 48, 78), "│ M2 │  0.00E+00              │");
    // Closing gives back the four levels but does not restore the screen below, unlike the prompt
    // window in a later test.
    close_memory_cells(boxes);
    EXPECT_EQ(s.tk.windows.level, 0);
    EXPECT_EQ(s.text(7, 48, 78), "│ M1 │  7.62E+00              │") << "left standing";
}

TEST(MemoryCellWindows, SelectionWrapsAndIsKeptForTheRun) {
    CellScreen s;
    const MemoryCellBoxes boxes = open_memory_cells(s.tk, s.cells, s.display, 46, 12);
    // Boxes start at row 12, so the labels of M1 to M4 stand on rows 13, 16, 19 and 22, from
    // column 47.
    s.keyboard.push(kUp);
    s.keyboard.push("\r");
    const CellChoice up = select_memory_cell(s.tk, s.cells, boxes);
    EXPECT_EQ(s.cells.selected, 4) << "Up on M1";
    EXPECT_EQ(up.cell, 4);
    EXPECT_EQ(up.key, KeyResult::enter());
    EXPECT_TRUE(s.normal(22, 47)) << "the label is back in normal colors";

    // The next selection starts on M4; Down wraps to M1; H and P are not arrows.
    for (const std::string& k : {std::string("H"), std::string("P"), kDown, kDown}) {
        s.keyboard.push(k);
    }
    // The script runs out in the middle of the choice, which leaves the highlight to be checked.
    // The selection is already 2 without Enter: it moves with each arrow.
    EXPECT_THROW(select_memory_cell(s.tk, s.cells, boxes), KeyScriptExhausted);
    EXPECT_EQ(s.cells.selected, 2);
    EXPECT_TRUE(s.highlighted(16, 47));  // " M2 " of the box at row 15
    EXPECT_TRUE(s.normal(22, 47));
    EXPECT_TRUE(s.normal(13, 47));

    s.keyboard.push("\x1b");
    // Esc reports cell 0, meaning none, yet the selection stays where the arrows left it.
    const CellChoice escape = select_memory_cell(s.tk, s.cells, boxes);
    EXPECT_EQ(escape.key, KeyResult::escape());
    EXPECT_EQ(escape.cell, 0);
    EXPECT_EQ(s.cells.selected, 2);
    EXPECT_TRUE(s.normal(16, 47));
}

TEST(MemoryCellWindows, PromptAndStore) {
    CellScreen s;
    s.screen.locate(18, 48);
    s.screen.print("underneath");
    Window prompt = memory_cell_prompt(s.tk, 48, 18);
    EXPECT_EQ(s.text(19, 49, 70), " select memory cell..:");
    EXPECT_EQ(s.text(20, 49, 67), " ..then press ENTER");
    prompt.close();
    EXPECT_EQ(s.text(18, 48, 57), "underneath");

    // Esc stores nothing; Enter on the chosen cell stores the value.
    s.keyboard.push(kDown);
    s.keyboard.push("\x1b");
    store_in_memory_cell(s.tk, s.cells, s.display, 12.5);
    EXPECT_EQ(cell_values(s.cells), (std::array<double, 4>{0, 0, 0, 0}));
    // The cancelled attempt already moved the selection from M1 to M2, so this Down reaches M3.
    s.keyboard.push(kDown);
    s.keyboard.push("\r");
    store_in_memory_cell(s.tk, s.cells, s.display, 12.5);
    EXPECT_EQ(cell_values(s.cells), (std::array<double, 4>{0, 0, 12.5, 0}));
    EXPECT_EQ(s.text(16, 48, 78), "│ M3 │  12.5                  │");
    EXPECT_EQ(s.tk.windows.level, 0);
}

// S and R on both screens: the prompt stands while the user picks and is gone when the pick
// returns, with the boxes still open.
TEST(MemoryCellWindows, PickShowsThePromptOnlyWhileChoosing) {
    CellScreen s;
    const MemoryCellBoxes boxes = open_memory_cells(s.tk, s.cells, s.display, 48, 6);
    s.screen.locate(19, 49);
    s.screen.print("underneath");
    // The check is part of the key script and runs while the pick waits for a key. Level 5 is the
    // four boxes plus the prompt.
    s.keyboard.check([&] {
        EXPECT_EQ(s.text(19, 49, 70), " select memory cell..:");
        EXPECT_EQ(s.tk.windows.level, 5);
    });
    s.keyboard.push(kDown);
    s.keyboard.push("\r");
    const CellChoice picked = pick_memory_cell(s.tk, s.cells, boxes, 48, 18);
    EXPECT_EQ(picked.cell, 2);
    EXPECT_EQ(s.text(19, 49, 58), "underneath");
    EXPECT_EQ(s.tk.windows.level, 4);

    s.keyboard.push("\x1b");
    EXPECT_EQ(pick_memory_cell(s.tk, s.cells, boxes, 48, 18).cell, 0);
    EXPECT_EQ(s.tk.windows.level, 4);
}

TEST(MemoryCellWindows, ListWindowCapturesIntoTheChosenCell) {
    CellScreen s;
    std::vector<std::string> lines(17, "");
    lines[9] = std::string(37, ' ') + "12.5 kg";
    const Window win = open_window(s.tk, At{1, 4}, Size{78, 17}, SaveUnder::none);
    const ListOptions options{
        .mode = {.selection_off = true, .pick = true, .left_right_disabled = true}};
    // From M2 the Down key leads to M3, where Enter stores the 12.5 taken from the list line; the
    // final Esc is left for the list itself.
    s.cells.selected = 2;
    for (const std::string& k :
         {std::string("S"), std::string("S"), kDown, std::string("\r"), std::string("\x1b")}) {
        s.keyboard.push(k);
    }
    list_window(s.tk, win, lines, options, [&](Toolkit& tk, double value) {
        store_in_memory_cell(tk, s.cells, s.display, value);
    });
    EXPECT_EQ(cell_values(s.cells), (std::array<double, 4>{0, 0, 12.5, 0}));
    // Only the list's own window is still open, as the caller opened it.
    EXPECT_EQ(s.tk.windows.level, 1);
    EXPECT_EQ(s.text(14, 2, 50), lines[9] + std::string(49 - lines[9].size(), ' '))
        << "the screen under the store window is back";
}

}  // namespace
}  // namespace miv
