// The one-line field in which the user types a number (the conversion screen's Input field and
// the calculator's entry line).
//
//   NumberEntry entry{.window = win, .column = 7, .row = 1};
//   entry.first_sign = true;
//   enter_number(tk, display, entry);
//   if (tk.key_cell == KeyResult::escape()) ...        // value unchanged
//   else if (tk.key_cell == KeyResult::overflow()) ... // value 0
//   else use entry.value (and entry.text); tk.key_cell says which key ended it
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
    bool first_sign = false;             // a "+" or "-" may start the number
    std::vector<int> plain_ending_keys;  // character codes that end the entry like Enter
    std::vector<int> extended_ending_keys;  // scan codes that end the entry like Enter

    double value = 0;  // the number read; unchanged after Esc
    std::string text;  // the text the number was read from (typed, the preset, or ""); "" after Esc
    Key key;           // the key that ended the entry
};

// Runs the field. Afterwards tk.key_cell holds KeyResult::escape() after Esc,
// KeyResult::overflow() for a number beyond the range (value 0), else the key that ended the
// entry: KeyResult::enter(), or one of the ending keys as a plain or extended ending. With a
// field length of 1 it is the one plain key that was pressed, as a plain ending.
void enter_number(Toolkit& tk, const DisplaySettings& display, NumberEntry& entry);

}  // namespace miv
