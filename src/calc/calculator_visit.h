// MOLK, the scientific calculator: one modal visit on the 80 x 25 screen, from the main menu
// or from the conversion screen, that returns to its caller.
#pragma once

#include <string>
#include <string_view>

#include "formats/angle_unit.h"
#include "formats/display_settings.h"
#include "numbers/decimal_number.h"
#include "numbers/memory_cells.h"
#include "screen/toolkit.h"

namespace miv {

// What a visit works on; all of it outlives the visit. The settings changed inside (F3, F4, F5,
// Shift+F5) stay in force for the run, in memory only.
struct CalculatorContext {
    Toolkit& tk;
    DisplaySettings& display;
    AngleUnit& angle_unit;
    MemoryCells& memory;
    // The current result is loaded from it when the visit starts and written back when it ends.
    DecimalNumber& start_value;
    std::string_view version;    // shown in the title box
    bool decimal_comma = false;  // every comma typed in the entry line is the decimal point
};

// How the user left: Esc, or U back to the conversion screen (from the main menu U is Esc).
enum class CalculatorExit { escape, conversion };

// Draws the calculator over the screen as found, runs its key loop until Esc or U, and takes
// its windows away again (the screen under the title box comes back).
CalculatorExit calculator_visit(CalculatorContext& context);

}  // namespace miv
