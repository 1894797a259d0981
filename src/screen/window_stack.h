// Framed windows opened on top of each other and closed in reverse order, with the screen
// under them saved and restored. Rows and columns count from 1; window number 0 means the
// topmost window where an operation resolves it (and writes the real number back).
//
// Switches are texts and act only when they hold exactly "yes". A window's save flag is the
// save_under text as given: close_window erases only a window whose flag is exactly "no".
#pragma once

#include <string_view>

#include "screen/toolkit.h"

namespace miv {

// Opens a new topmost window with its frame's top-left corner at column, row and an inner
// area of inner_width by inner_height; win receives its number.
void open_window(Toolkit& tk, int& win, int column, int row, int inner_width, int inner_height,
                 std::string_view save_under, std::string_view clear);

// A single-line box; width and height include the frame.
void draw_frame(Toolkit& tk, int column, int row, int width, int height);

// Fills the inner area of window win with blanks.
void clear_window(Toolkit& tk, int& win);

// Cursor to window-relative column, row of window win (a real number, not 0).
void window_locate(Toolkit& tk, int win, int column, int row);

// Closes the topmost window: restores the rows saved under it, or blanks it when erase is
// "yes" and it was opened with save flag "no". win receives the new window level.
void close_window(Toolkit& tk, int& win, std::string_view erase);

// Closes every open window, topmost first, without erasing.
void close_all_windows(Toolkit& tk);

// A vertical line through window win at window-relative column, frame edge to frame edge;
// column receives the screen column.
void draw_divider(Toolkit& tk, int win, int& column);

// Blanks width columns of every screen row from first_row to 25.
void clear_rows(Toolkit& tk, int first_row, int width);

}  // namespace miv
