// The text of a number as every screen and the printer show it, and the setting keys that
// change how (F3 decimals, F4 exponential display).
#pragma once

#include <string>
#include <string_view>

#include "formats/display_settings.h"

namespace miv {

// Digits after the point: 22 for all (no limit), 6, 3, 2, 1 or 0; -1 for a hand-edited value.
int decimals_count(Decimals decimals);

// The shown form of value: the standard number text with its fraction cut (never rounded) to
// the decimals and its "D" written as "E"; with exponential display a value whose text has no
// exponent is rounded through a 32-bit float into " d.ddddddE+xx" with the decimals' count of
// digits. Hand-edited decimals keep every fraction digit in the plain form and give "" in the
// exponent form, which has no mask for them.
std::string number_display_text(double value, Decimals decimals, bool exponential);

// All -> 6 -> 3 -> 2 -> 1 -> 0 -> all; hand-edited decimals start the cycle again at all.
void cycle_decimals(DisplaySettings& settings);
// Exponential display on or off.
void toggle_exponential(DisplaySettings& settings);

}  // namespace miv
