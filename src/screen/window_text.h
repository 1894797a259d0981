// Text into windows, framed messages and key reading: the one way screens print and read keys.
//
//   window_print(tk, win, 1, 2, "text");                   // win 0 = topmost
//   window_print(tk, win, 1, 2, "text", Highlight::yes);
//   const Key key = read_key(tk);  if (key.is(keys::kEnter)) ...
//   message_box(tk, 25, 10, "Cannot Store a Non Numeric");
#pragma once

#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kWindowCheckLine = "error > x is larger than wdow";
inline constexpr std::string_view kPressAnyKey = "..press any key";

enum class Highlight { no, yes };

// Prints text (CP437) at window-relative column, row of window win (0 = topmost, resolved and
// written back), cut at the inner right edge; in the highlight colors with Highlight::yes.
// Leaves the normal colors set. A column beyond the inner width stops the program (FatalStop)
// once the user has pressed Enter.
void window_print(Toolkit& tk, int& win, int column, int row, std::string_view text,
                  Highlight highlight = Highlight::no);

// A framed message at screen column, row: text, a blank row and "..press any key"; waits for one
// key and closes, restoring the screen. win receives the window level after closing; column and
// row are left holding 1 and 3.
void message_box(Toolkit& tk, int& win, int& column, int& row, std::string_view text);
// The same for callers that keep nothing of it.
void message_box(Toolkit& tk, int column, int row, std::string_view text);

// Waits for a key: an ordinary key with its character code, or an extended key (key text NUL +
// scan code) with its scan code.
Key read_key(Toolkit& tk);

}  // namespace miv
