// A row of items across the first inner row of a window, picked with Left/Right and Enter or by
// an item's first letter. Callers fill tk.bar_items[1..count] first.
//
//   KeyResult key;
//   bar_menu(tk, win, 8, 1, 1, BarMode::draw, column, row, selection, key);
//   if (key == KeyResult::escape()) ...          // selection is 0
//   if (key.ending == Ending::plain) ...         // chosen by its letter, key.character
#pragma once

#include "screen/toolkit.h"

namespace miv {

enum class BarMode {
    draw,       // draw the items and start on item 1
    resume,     // draw the items and start on selection
    key_input,  // no drawing; start on selection and take key (a plain key just typed) first
};

// win: 0 = topmost (written back). spacing: extra columns between items; pad: columns of
// blank highlighted before and after the current item (0 or 1). Returns with selection = the
// chosen item (0 after Esc), column and row = its position, and key = KeyResult::enter() after
// Enter, the matching letter in upper case as a plain ending, or KeyResult::escape().
void bar_menu(Toolkit& tk, int& win, int count, int spacing, int pad, BarMode mode, int& column,
              int& row, int& selection, KeyResult& key);

}  // namespace miv
