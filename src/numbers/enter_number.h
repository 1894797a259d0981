// The one-line field in which the user types a number (the conversion screen's Input field and
// the calculator's entry line).
#pragma once

#include <string>
#include <vector>

#include "numbers/display_settings.h"
#include "screen/toolkit.h"

namespace miv {

// What the caller sets before each call, and what the entry leaves. The preset text, the
// first-sign switch and both ending-key lists are emptied on return, so callers set them anew.
struct NumberEntry {
    int window = 0;  // the window number (not 0)
    int column = 0;  // window-relative; the field starts after the prompt, at column + 1
    int row = 0;
    std::string prompt;
    int field_length = 22;
    std::string preset;                  // shown at the start; taken when Enter ends an empty field
    std::string first_sign;              // "no": a "+" or "-" may start the number
    std::vector<int> plain_ending_keys;  // character codes that end the entry like Enter
    std::vector<int> extended_ending_keys;  // scan codes that end the entry like Enter

    double value = 0;  // the number read; unchanged after Esc
    int key_code = 0;  // the code and kind of the key that ended the entry
    std::string key_kind;
};

inline constexpr std::string_view kOverflowToken = "overflow";

// Runs the field. Afterwards tk.key_cell holds the typed text (or the preset, or ""),
// "ascii.escape" after Esc, "overflow" for a number beyond the range (value 0), or, with a
// field length of 1, the one plain key that was pressed.
void enter_number(Toolkit& tk, const DisplaySettings& display, NumberEntry& entry);

}  // namespace miv
