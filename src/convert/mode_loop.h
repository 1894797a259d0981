// The conversion screen and the calculator take turns once INDEX has picked a conversion. The
// calculator lives above this folder, so the shell hands it in as a CalculatorVisit; convert
// never includes the calculator.
//
// As the shell's INDEX item does (shell/main_menu.cpp):
//
//   ConvertContext context(app.tk, app.settings.display, app.memory);
//   context.shipped = app.files.shipped;
//   choose_table(context, app.files.data_file);
//   context.calculator = [&app](const DecimalNumber& start) {
//       app.calculator_start = start;
//       return visit_calculator(app) == CalculatorExit::conversion ? ScreenMode::conversion
//                                                                  : ScreenMode::none;
//   };
//   if (auto table = index_screen(context)) ...;  // the search opened another table
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "formats/display_settings.h"
#include "numbers/decimal_number.h"
#include "numbers/memory_cells.h"
#include "screen/toolkit.h"

namespace miv {

// Which screen the loop runs next; each screen says so when it returns.
enum class ScreenMode {
    conversion,  // the conversion screen (after U in the calculator)
    calculator,  // the calculator (after K on the conversion screen)
    none,        // back to the conversion list (after Esc on either screen)
};

// Runs the calculator with the last conversion result as its start value (its exact decimal
// value kept, so 4.35 m in cm starts the calculator at 435, not at a neighbouring double), and
// returns ScreenMode::conversion or ScreenMode::none. The conversion screen keeps its own last
// input and result meanwhile and shows them again when it comes back.
using CalculatorVisit = std::function<ScreenMode(const DecimalNumber& start_value)>;

// What the conversion screens use from the application, by reference: the shell composes it
// from its own state for each INDEX visit.
struct ConvertContext {
    ConvertContext(Toolkit& toolkit, DisplaySettings& settings, MemoryCells& cells)
        : tk(toolkit), display(settings), memory(cells) {}

    Toolkit& tk;
    DisplaySettings& display;  // F3, F4, F5 change it for the rest of the run
    MemoryCells& memory;
    std::string data_file;          // the current data file as opened, e.g. "metric1.dat"
    std::string data_index;         // its letter index, e.g. "metric1.ndx"
    std::filesystem::path shipped;  // the shipped tables, read-only; empty: none
    std::string data_folder;        // where a missing data file belongs, as the message names it
    std::string data_file_base;     // shown upper-cased in the file box
    std::string unit_model_file;    // the unit model the search also finds by; empty: none
    // Check the index entry of each letter opened, and repair it in the MIV folder's own tables
    // only: a shipped table or one named outside the folder is never written, and a stale entry
    // there stops for maintenance.
    bool auto_index = false;
    bool decimal_comma = false;   // every comma typed in the Input field is the decimal point
    std::string program_version;  // shown in the title box as " MIV " + version
    CalculatorVisit calculator;   // empty: K comes straight back to the conversion screen
};

// The numbers that carry the conversion screen across a visit to the calculator.
struct ConversionValues {
    DecimalNumber last_input;   // shown in the From box when the screen opens
    DecimalNumber last_result;  // shown in the To box; the calculator's start value after K
    bool swapped = false;       // Tab turned the record round: its To unit is the From unit
};

}  // namespace miv
