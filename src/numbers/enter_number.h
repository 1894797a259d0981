// The one-line field in which the user types a number (the conversion screen's Input field and
// the calculator's entry line).
//
//   const EnteredNumber typed = enter_number(tk, display, {.window = &input, .column = 7,
//                                                          .row = 1, .first_sign = true});
//   if (typed.key == KeyResult::escape()) ...        // nothing entered
//   else if (typed.key == KeyResult::overflow()) ... // value 0
//   else use typed.value (and typed.text); typed.key says which key ended it
#pragma once

#include <string>
#include <vector>

#include "formats/display_settings.h"
#include "numbers/decimal_number.h"
#include "screen/toolkit.h"
#include "screen/window_stack.h"

namespace miv {

// Where the field goes and what it accepts, set anew for each call.
struct NumberEntry {
    const Window* window = nullptr;  // the field's window, open while the entry runs
    int column = 0;  // window-relative; the field starts after the prompt, at column + 1
    int row = 0;
    std::string prompt{};
    int field_length = 22;
    std::string preset{};     // shown at the start; taken when Enter ends an empty field
    bool first_sign = false;  // a "+" or "-" may start the number
    // "3/8" and "3 3/8" may be typed, for their exact value; off where "/" is division.
    bool fractions = false;
    // The locale writes its decimal point as a comma: every comma typed is the decimal point.
    bool decimal_comma = false;
    std::vector<int> plain_ending_keys{};     // character codes that end the entry like Enter
    std::vector<int> extended_ending_keys{};  // scan codes that end the entry like Enter
};

// What the field was left with.
struct EnteredNumber {
    double value = 0;        // the number read; 0 after Esc and in a one-key prompt
    DecimalNumber number{};  // the same with its decimal value (3 3/8 is exactly 3.375)
    std::string
        text{};  // the text the number was read from (typed, the preset, or ""); "" after Esc
    // KeyResult::escape() after Esc, KeyResult::overflow() for a number beyond the range (value
    // 0), else the key that ended the entry: KeyResult::enter(), or one of the ending keys as a
    // plain or extended ending. With a field length of 1 it is the one plain key that was
    // pressed, as a plain ending.
    KeyResult key{};
    Key last_key{};  // the key that ended the entry, as read
};

// Numbers are read as people type them (numbers/typed_number.h): commas that part thousands
// groups are separators (1,000 and 12,345,678), any other comma is the decimal point (2,5 and
// 0,125), and every comma is with decimal_comma. A text with two decimal points, or that is no
// number from end to end once it holds a comma, a blank or a "/", rings the bell at Enter and
// stays to be mended.
EnteredNumber enter_number(Toolkit& tk, const DisplaySettings& display, const NumberEntry& entry);

}  // namespace miv
