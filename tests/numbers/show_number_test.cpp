/*
 * Shows numbers at the cursor of a headless screen or sends them to a printer port, whose output
 * the tests read back from a .prn file named after the port. DisplaySettings carries the port, the
 * number form and the printer switch through the calls. A printer that fails brings up a message
 * that waits for a key, and the switch then goes off.
 */
#include "numbers/show_number.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "numbers/printer_tape.h"
#include "platform/files/dos_files.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(ShowNumber, ScreenFormAtTheCursor) {
    HeadlessScreen s;
    DisplaySettings display;
    display.decimals = Decimals::one;
    s.screen.locate(5, 10);
    EXPECT_TRUE(show_number(s.screen, display, 3.75));
    // The sign takes column 10 and the digits 11 to 13, so the next number can start at column 14
    // without a gap of its own.
    EXPECT_EQ(s.text(5, 10, 14), " 3.7 ");
    EXPECT_EQ(s.screen.cursor_column(), 14);

    EXPECT_TRUE(show_number(s.screen, display, -2, {.to_printer = false, .end_line = true}));
    EXPECT_EQ(s.text(5, 14, 17), "-2  ");
    EXPECT_EQ(s.screen.cursor_row(), 6);
    EXPECT_EQ(s.screen.cursor_column(), 1);
}

TEST(ShowNumber, PrinterFormGoesToThePortOnly) {
    TempDir dir;
    HeadlessScreen s;
    DisplaySettings display;
    display.printer_port = "lpt2:";
    display.exponential = true;
    const std::string before = s.text(1);
    EXPECT_TRUE(show_number(s.screen, display, 12345.678, {.to_printer = true, .end_line = false}));
    EXPECT_TRUE(show_number(s.screen, display, 0, {.to_printer = true, .end_line = true}));
    // The port name is put in lower case and loses its colon. The first number leaves the line
    // open and the second joins it; ending the line adds a blank before the CR LF.
    EXPECT_EQ(dos::read_bytes("lpt2.prn").value(), " 1.234568E+04 0.000000E+00 \r\n");
    EXPECT_EQ(s.text(1), before);

    // A port that names the screen or no device prints nothing anywhere.
    for (const char* port : {"SCRN:", "PRN", "../x"}) {
        display.printer_port = port;
        EXPECT_FALSE(show_number(s.screen, display, 1, {.to_printer = true, .end_line = true}));
    }
    EXPECT_EQ(s.text(1), before);
}

TEST(PrinterTape, PiecesMakeLinesAndAStoppedPrinterGoesOff) {
    TempDir dir;
    HeadlessScreen s;
    DisplaySettings display;
    display.printer = true;
    display.decimals = Decimals::two;
    display.printer_port = "COM2:";
    PrinterTape tape(s.tk, display);
    EXPECT_TRUE(tape.print("From:  ") && tape.print_number(2.5, false) && tape.print_line(" m"));
    EXPECT_TRUE(tape.print("=   ") && tape.print_number(1.0 / 3, true));
    EXPECT_EQ(dos::read_bytes("com2.prn").value(), "From:   2.5 m\r\n=    .33 \r\n");

    // The tape was built with COM2: and still fails here, so it takes the port from the settings
    // at each print.
    display.printer_port = "LPT7:";
    EXPECT_FALSE(tape.print_line("lost"));
    // With no key scripted the wait throws, which leaves the message on the screen for the next
    // check.
    EXPECT_THROW(tape.stopped(14, 17), KeyScriptExhausted);  // the message waits for a key
    // The text starts one row below and one column right of the 17 and 14 passed, so the arguments
    // are column, then row.
    EXPECT_EQ(s.text(18, 15, 36), "Printer not responding");
    EXPECT_EQ(s.screen.bell_count(), 1);
    s.keyboard.push(" ");
    tape.stopped(14, 17);
    EXPECT_FALSE(tape.on());
}

TEST(TogglePrinter, ChecksThePrinterWhenSwitchedOn) {
    TempDir dir;
    HeadlessScreen s;
    DisplaySettings display;
    display.printer_port = "COM1:";
    toggle_printer(s.tk, display);
    EXPECT_TRUE(display.printer);
    // Switching on sends this one blank line as the check.
    EXPECT_EQ(dos::read_bytes("com1.prn").value(), " \r\n");
    toggle_printer(s.tk, display);
    EXPECT_FALSE(display.printer);
    EXPECT_EQ(s.screen.bell_count(), 0);
}

TEST(TogglePrinter, APrinterThatDoesNotAnswerSwitchesBackOff) {
    TempDir dir;
    // A directory of that name makes LPT1: fail at the write, while LPT9: fails without such an
    // obstacle.
    std::filesystem::create_directory("lpt1.prn");  // cannot be written
    for (const char* port : {"LPT1:", "LPT9:"}) {
        SCOPED_TRACE(port);
        HeadlessScreen s;
        DisplaySettings display;
        display.printer_port = port;
        EXPECT_THROW(toggle_printer(s.tk, display), KeyScriptExhausted);
        EXPECT_EQ(s.text(12, 26, 47), "Printer not responding");
        EXPECT_EQ(s.text(11, 25, 25), "┌");
        EXPECT_EQ(s.screen.bell_count(), 1);

        HeadlessScreen t;
        // The throw left the toggle half done, so the flag is reset to make the next call a
        // switch-on again.
        display.printer = false;
        t.keyboard.push(" ");
        toggle_printer(t.tk, display);
        EXPECT_FALSE(display.printer);
        EXPECT_EQ(t.text(12, 26, 47), std::string(22, ' ')) << "the message box is gone";
    }
}

}  // namespace
}  // namespace miv
