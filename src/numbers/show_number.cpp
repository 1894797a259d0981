#include "numbers/show_number.h"

#include "numbers/number_display.h"
#include "numbers/printer_port.h"

namespace miv {

bool show_number(ScreenModel& screen, double value, std::string_view decimals,
                 std::string_view exponential, std::string_view printer_port, NumberOutput output) {
    const std::string text = number_display_text(value, decimals, exponential);
    auto device = output.to_printer ? open_printer(printer_port, screen)
                                    : OutputDevice::open("scrn:", screen);
    if (!device) return false;
    bool ok =
        output.end_line ? device->print(text) && device->print_line(" ") : device->print(text);
    device->close();
    return ok;
}

bool show_number(ScreenModel& screen, const DisplaySettings& display, double value,
                 NumberOutput output) {
    return show_number(screen, value, display.decimals, display.exponential, display.printer_port,
                       output);
}

}  // namespace miv
