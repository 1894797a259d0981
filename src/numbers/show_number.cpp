/*
 * Forms the number's text once, then writes it to the screen or the printer port; only the printer
 * path can return false.
 */
#include "numbers/show_number.h"

#include <string>

#include "numbers/number_display.h"
#include "platform/files/printer_port.h"

namespace miv {

bool show_number(ScreenModel& screen, const DisplaySettings& display, double value,
                 NumberOutput output) {
    const std::string text = number_display_text(value, display.decimals, display.exponential);
    if (!output.to_printer) {
        screen.print(text);
        if (output.end_line) screen.print_line(" ");
        return true;
    }
    auto port = PrinterPort::open(display.printer_port);
    if (!port) return false;
    // The blank and line end follow only a number that went out, so false can also mean it was
    // printed without them.
    return output.end_line ? port->print(text) && port->print_line(" ") : port->print(text);
}

}  // namespace miv
