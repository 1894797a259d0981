// Text into windows, framed messages and key reading: the one way screens print and read keys.
//
//   window_print(tk, box, 1, 2, "text");                   // box: an open Window
//   window_print(tk, box, 1, 2, "text", Highlight::yes);
//   const Key key = read_key(tk);  if (key.is(keys::kEnter)) ...
//   message_box(tk, 25, 10, "Cannot Store a Non Numeric");
#pragma once

#include <string>
#include <string_view>

#include "screen/window_stack.h"

namespace miv {

inline constexpr std::string_view kWindowCheckLine = "error > x is larger than wdow";
inline constexpr std::string_view kPressAnyKey = "..press any key";

enum class Highlight { no, yes };

// Prints text (CP437) at window-relative column, row of the window, cut at the inner right
// edge; in the highlight colors with Highlight::yes. Leaves the normal colors set. A column
// beyond the inner width stops the program (FatalStop) once the user has pressed Enter.
void window_print(Toolkit& tk, const Window& win, int column, int row, std::string_view text,
                  Highlight highlight = Highlight::no);

// A framed message at screen column, row: text, a blank row and "..press any key"; waits for one
// key and closes, restoring the screen.
void message_box(Toolkit& tk, int column, int row, std::string_view text);

// Waits for a key: an ordinary key with its character code, or an extended key with its scan
// code.
Key read_key(Toolkit& tk);

}  // namespace miv
