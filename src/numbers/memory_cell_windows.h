// The four cell boxes M1 to M4 on screen, the "select memory cell" prompt and the selection.
//
//   const MemoryCellBoxes boxes = open_memory_cells(tk, cells, display, 48, 6);
//   const CellChoice choice = pick_memory_cell(tk, cells, boxes, 48, 18);  // S and R
//   if (choice.cell != 0) ...                    // Enter on M<cell>; 0 after Esc
//   // the boxes close (left standing) when boxes goes out of scope, or with close_memory_cells
#pragma once

#include <array>

#include "formats/display_settings.h"
#include "numbers/memory_cells.h"
#include "screen/toolkit.h"
#include "screen/window_stack.h"

namespace miv {

// The four open boxes, one window each; box i is boxes[i - 1].
struct MemoryCellBoxes {
    std::array<Window, 4> boxes;
    const Window& box(int cell) const { return boxes[static_cast<std::size_t>(cell - 1)]; }
};

// How a selection ended.
struct CellChoice {
    int cell = 0;     // the chosen cell 1..4; 0 after Esc
    KeyResult key{};  // KeyResult::enter() or KeyResult::escape()
};

// Opens the four boxes at column, row + 3 (i - 1) and shows the values.
MemoryCellBoxes open_memory_cells(Toolkit& tk, const MemoryCells& cells,
                                  const DisplaySettings& display, int column, int row);
// Rewrites the four values with the current display settings.
void show_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                       const MemoryCellBoxes& boxes);
// Opens the instruction window of a selection, saving the screen under it.
Window memory_cell_prompt(Toolkit& tk, int column, int row);
// Moves the selection with Up and Down (wrapping) from the cell chosen last time, which
// cells.selected keeps for the next selection.
CellChoice select_memory_cell(Toolkit& tk, MemoryCells& cells, const MemoryCellBoxes& boxes);
// Closes the four boxes (the topmost windows), leaving them on the screen.
void close_memory_cells(MemoryCellBoxes& boxes);

// The choice of S and R on the conversion screen and in the calculator: the prompt at
// prompt_column, prompt_row, a selection, and the prompt closed again before the caller acts on
// the choice (a message of that step needs a window of its own).
CellChoice pick_memory_cell(Toolkit& tk, MemoryCells& cells, const MemoryCellBoxes& boxes,
                            int prompt_column, int prompt_row);

// The list window's store: the boxes at column 48, row 9, a selection, and the value stored in
// the chosen cell unless the selection ended with Esc.
void store_in_memory_cell(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                          double value);

}  // namespace miv
