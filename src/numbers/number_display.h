// The text of a number as every screen and the printer show it, and the setting keys that
// change how (F3 decimals, F4 exponential display).
#pragma once

#include <string>
#include <string_view>

#include "numbers/display_settings.h"

namespace miv {

// Digits after the point for a decimals token: 22 for "DECALL" (no limit), 6, 3, 2, 1 or 0;
// -1 for any other text (a hand-edited configuration).
int decimals_count(std::string_view decimals);

// The shown form of value: the standard number text with its fraction cut (never rounded) to
// the decimals and its "D" written as "E"; with "EXPON " a value whose text has no exponent is
// rounded through a 32-bit float into " d.ddddddE+xx" with the decimals' count of digits.
// An unknown decimals token keeps every fraction digit in the plain form and gives "" in the
// exponent form, which has no mask for it.
std::string number_display_text(double value, std::string_view decimals,
                                std::string_view exponential);

// "DECALL" -> "DEC6  " -> "DEC3  " -> "DEC2  " -> "DEC1  " -> "DEC0  " -> "DECALL".
void cycle_decimals(DisplaySettings& settings);
// "EXPOFF" becomes "EXPON "; anything else becomes "EXPOFF".
void toggle_exponential(DisplaySettings& settings);

}  // namespace miv
