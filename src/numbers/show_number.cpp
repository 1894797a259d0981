/*
 * Forms the number's text once and writes it to either the printer port or the screen, through the
 * same OutputDevice calls.
 */
#include "numbers/show_number.h"

#include "numbers/number_display.h"
#include "numbers/printer_port.h"

namespace miv {

bool show_number(ScreenModel& screen, const DisplaySettings& display, double value,
                 NumberOutput output) {
    const std::string text = number_display_text(value, display.decimals, display.exponential);
    auto device = output.to_printer ? open_printer(display.printer_port, screen)
                                    : OutputDevice::open("scrn:", screen);
    if (!device) return false;
    // The closing blank and line end are sent only if the number itself was written.
    bool ok =
        output.end_line ? device->print(text) && device->print_line(" ") : device->print(text);
    device->close();
    return ok;
}

}  // namespace miv
