// The printer echo of the conversion screen and the calculator's tape: pieces of lines sent to
// the configured printer port while the printer is on, and what happens when it stops
// answering. F5 switches it, with a check that the printer answers.
#pragma once

#include <string_view>

#include "formats/display_settings.h"
#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kPrinterNotResponding = "Printer not responding";

class PrinterTape {
public:
    PrinterTape(Toolkit& tk, DisplaySettings& display) : tk_(tk), display_(display) {}

    bool on() const { return display_.printer; }

    // Each piece opens and closes the port on its own, as a spooler expects; false when the
    // printer did not take it.
    bool print(std::string_view text) const;
    bool print_line(std::string_view text) const;
    // The number as the screen shows it in the current settings; a blank and a line end follow
    // it with end_line.
    bool print_number(double value, bool end_line) const;

    // The printer stopped answering: the bell, "Printer not responding" in a message box at
    // screen column, row, and the printer off. What was computed stays.
    void stopped(int column, int row);

private:
    Toolkit& tk_;
    DisplaySettings& display_;
};

// F5. On goes off. Off goes on, then the printer is checked; when it does not answer, the bell
// sounds, "Printer not responding" is shown and the printer goes off again.
void toggle_printer(Toolkit& tk, DisplaySettings& display);

}  // namespace miv
