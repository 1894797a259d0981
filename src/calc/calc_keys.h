// The calculator's keys: what each key of the keyboard does, where its label sits on the key
// panel, and the texts the panel and the printer tape give it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "formats/angle_unit.h"
#include "formats/display_settings.h"

namespace miv {

// One per panel label, and Leave for U. The order is the key map's: the first row that a key
// matches wins.
enum class CalcKey {
    store,         // S  SM
    recall,        // R  RM
    equals,        // =
    add,           // + Home
    subtract,      // - PgUp
    multiply,      // * x X PgDn
    divide,        // / End
    clear,         // F1  CLR
    clear_memory,  // F2  CLRMEM
    decimals,      // F3
    exponential,   // F4
    printer,       // F5
    square_root,   // F6
    cube_root,     // F7
    root,          // F8  x-th root of y
    ln,            // F9
    log,           // F10
    hyp,           // Shift+F1
    sin,
    cos,
    tan,
    angle_unit,  // Shift+F5
    square,
    cube,
    power,  // Shift+F8  y^x
    exp,
    ten_power,
    archyp,  // Alt+F1
    arcsin,
    arccos,
    arctan,
    pi,  // Alt+F5
    reciprocal,
    factorial,
    percent,
    change_sign,
    leave,  // U: back to the conversion screen
    enter,  // Enter, "_" and every other ending key
};

// The key a finished entry ended with, by its code and whether it was an extended key.
CalcKey calc_key(int code, bool extended);

// The keys that end a number in the Input field besides Enter and Esc.
const std::array<int, 14>& plain_ending_keys();
const std::array<int, 34>& extended_ending_keys();

// Panel lines 1 to 6, labels 1 to 10: the key whose label sits there, or nothing.
std::optional<CalcKey> panel_key(int line, int label);

// The label of a key as the panel shows it; the setting keys show the current tokens.
std::string key_label(CalcKey key, const DisplaySettings& display, AngleUnit angle_unit);

// The name of the pending key on the printer tape: its label, with the root and division
// symbols spelled out.
std::string tape_name(CalcKey key, const DisplaySettings& display, AngleUnit angle_unit);

}  // namespace miv
