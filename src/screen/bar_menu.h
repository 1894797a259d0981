// A row of items across the first inner row of a window, picked with Left/Right and Enter or by
// an item's first letter. Callers fill tk.bar_items[1..count] first.
#pragma once

#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kBarRedraw = "yes";                 // draw, start on selection
inline constexpr std::string_view kBarKeyInput = "yes with k input";  // no drawing; key is typed

// win: 0 = topmost (written back). spacing: extra columns between items, pad: pad width, both
// as number texts ("" = 0). mode: "" draws and starts on item 1; beginning with "yes" draws and
// starts on selection; "yes with k input" starts on selection with key as the key just typed.
// Returns with selection = the chosen item (0 after Esc), column and row = its position, and key
// = "" after Enter, the matching letter in upper case, or the Esc character.
void bar_menu(Toolkit& tk, int& win, int count, std::string_view spacing, std::string_view pad,
              std::string_view mode, int& column, int& row, int& selection, std::string& key);

}  // namespace miv
