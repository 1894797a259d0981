// Text into windows, framed messages and key reading: the one way screens print and read keys.
#pragma once

#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kWindowCheckLine = "error > x is larger than wdow";
inline constexpr std::string_view kPressAnyKey = "..press any key";
inline constexpr std::string_view kEscapeToken = "ascii.escape";
inline constexpr std::string_view kExtendedKind = "exten";
inline constexpr std::string_view kOrdinaryKind = "non exten";

// Prints text (CP437) at window-relative column, row of window win (0 = topmost, resolved and
// written back), cut at the inner right edge; highlighted when highlight is "yes". Leaves the
// normal colours set. A column beyond the inner width stops the program (FatalStop) once the
// user has pressed Enter.
void window_print(Toolkit& tk, int& win, int column, int row, std::string_view text,
                  std::string_view highlight);

// A framed message at screen column, row: text, a blank row and "..press any key"; waits for one
// key and closes, restoring the screen. win receives the window level after closing; column and
// row are left holding 1 and 3.
void message_box(Toolkit& tk, int& win, int& column, int& row, std::string_view text);
// The same for callers that keep nothing of it.
void message_box(Toolkit& tk, int column, int row, std::string_view text);

// Waits for a key. code is the character code, or the scan code of an extended key (key text
// NUL + scan code); kind is "exten" or "non exten".
void read_key(Toolkit& tk, std::string& key_text, int& code, std::string& kind);

}  // namespace miv
