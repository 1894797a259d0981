/*
 * Switches the printer echo and tests the port by printing a blank line to it. The setting goes on
 * before the test and is taken back only after the bell and the message box.
 */
#include "numbers/printer_switch.h"

#include "numbers/printer_port.h"
#include "screen/window_text.h"

namespace miv {

bool printer_responds(Toolkit& tk, const DisplaySettings& display) {
    auto device = open_printer(display.printer_port, tk.screen);
    if (!device) return false;
    const bool ok = device->print_line(" ");
    device->close();
    return ok;
}

void toggle_printer(Toolkit& tk, DisplaySettings& display) {
    if (display.printer) {
        display.printer = false;
        return;
    }
    display.printer = true;
    if (printer_responds(tk, display)) return;
    tk.screen.bell();
    message_box(tk, 25, 11, "Printer not responding");
    display.printer = false;
}

}  // namespace miv
