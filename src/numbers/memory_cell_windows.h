// The four cell boxes M1 to M4 on screen, the "select memory cell" prompt and the selection.
//
//   const int first = open_memory_cells(tk, cells, display, 48, 9);
//   select_memory_cell(tk, cells, first);   // cells.selected; tk.key_cell Enter or Esc
//   close_memory_cells(tk, first);
#pragma once

#include "numbers/display_settings.h"
#include "numbers/memory_cells.h"
#include "screen/toolkit.h"

namespace miv {

// Opens the four boxes at column, row + 3 (i - 1), shows the values, and returns the number of
// the first box (box i is first + i - 1).
int open_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                      int column, int row);
// Rewrites the four values with the current display settings.
void show_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                       int first_box);
// Opens the instruction window of a selection (saving the screen under it); the caller closes it.
int memory_cell_prompt(Toolkit& tk, int column, int row);
// Moves the selection with Up and Down (wrapping) from the cell chosen last time; tk.key_cell is
// KeyResult::enter() or KeyResult::escape() afterwards.
void select_memory_cell(Toolkit& tk, MemoryCells& cells, int first_box);
// Closes the four boxes (the topmost windows), leaving them on the screen.
void close_memory_cells(Toolkit& tk, int first_box);

// The list window's store: the boxes at column 48, row 9, a selection, and the value stored in
// the chosen cell unless the selection ended with Esc.
void store_in_memory_cell(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                          double value);

}  // namespace miv
