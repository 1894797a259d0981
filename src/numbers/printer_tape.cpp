/*
 * Sends each piece of echo through a printer port opened for that piece alone, so failure comes
 * back as a plain false and no port stays open between calls. Numbers take the path through
 * show_number, which gives paper and screen the same text. Printing never looks at the printer
 * flag itself; only stopped and toggle_printer change it.
 */
#include "numbers/printer_tape.h"

#include "numbers/show_number.h"
#include "platform/files/printer_port.h"
#include "screen/window_text.h"

namespace miv {
namespace {

bool send(const DisplaySettings& display, std::string_view text, bool end_line) {
    auto port = PrinterPort::open(display.printer_port);
    if (!port) return false;
    return end_line ? port->print_line(text) : port->print(text);
}

}  // namespace

bool PrinterTape::print(std::string_view text) const {
    return send(display_, text, false);
}

bool PrinterTape::print_line(std::string_view text) const {
    return send(display_, text, true);
}

bool PrinterTape::print_number(double value, bool end_line) const {
    return show_number(tk_.screen, display_, value,
                       NumberOutput{.to_printer = true, .end_line = end_line});
}

void PrinterTape::stopped(int column, int row) {
    tk_.screen.bell();
    message_box(tk_, column, row, kPrinterNotResponding);
    display_.printer = false;
}

void toggle_printer(Toolkit& tk, DisplaySettings& display) {
    if (display.printer) {
        display.printer = false;
        return;
    }
    display.printer = true;
    // One line holding a blank: the printer's answer to being switched on.
    PrinterTape tape(tk, display);
    // stopped clears the flag in the shared settings, which undoes the switch-on above when the
    // check fails.
    if (!tape.print_line(" ")) tape.stopped(25, 11);
}

}  // namespace miv
