// Framed windows opened on top of each other and closed in reverse order, with the screen
// under them saved and restored. Rows and columns count from 1; window number 0 means the
// topmost window where an operation resolves it (and writes the real number back).
//
//   open_window(tk, win, 12, 4, 56, 13, SaveUnder::saved);      // restored when it closes
//   open_window(tk, win, 1, 1, 9, 1, SaveUnder::erasable, Clear::yes);
//   close_window(tk, win, Erase::yes);  // blanks an erasable window, restores a saved one
#pragma once

#include "screen/toolkit.h"

namespace miv {

// Opens a new topmost window with its frame's top-left corner at column, row and an inner
// area of inner_width by inner_height; win receives its number. The inner area is blanked with
// Clear::yes, and always for a saving window.
enum class Clear { no, yes };
void open_window(Toolkit& tk, int& win, int column, int row, int inner_width, int inner_height,
                 SaveUnder save_under = SaveUnder::none, Clear clear = Clear::no);

// A single-line box; width and height include the frame.
void draw_frame(Toolkit& tk, int column, int row, int width, int height);

// Fills the inner area of window win with blanks.
void clear_window(Toolkit& tk, int& win);

// Cursor to window-relative column, row of window win (a real number, not 0).
void window_locate(Toolkit& tk, int win, int column, int row);

// Closes the topmost window: restores the rows saved under it, or blanks it when erase is
// Erase::yes and it was opened SaveUnder::erasable. win receives the new window level.
enum class Erase { no, yes };
void close_window(Toolkit& tk, int& win, Erase erase = Erase::no);

// Closes every open window, topmost first, without erasing.
void close_all_windows(Toolkit& tk);

// A vertical line through window win at window-relative column, frame edge to frame edge;
// column receives the screen column.
void draw_divider(Toolkit& tk, int win, int& column);

// Blanks width columns of every screen row from first_row to 25.
void clear_rows(Toolkit& tk, int first_row, int width);

}  // namespace miv
