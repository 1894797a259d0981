// The printer ports the program prints to: "LPT1:", "LPT2:", "COM1:", "COM2:" (any case) are
// spool files lpt1.prn, lpt2.prn, com1.prn, com2.prn in the current directory. Each write
// appends to the file and closes it again, so nothing is held open between prints. Any other
// name opens nothing ("scrn:" included: the screen is the screen model's, not a port's), so a
// configuration value never becomes a path. Lines are 80 columns wide: a line longer than 80
// characters is broken after 80.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace miv {

class PrinterPort {
public:
    // Nothing for a name that is not a printer port, or for a spool file that cannot be written.
    static std::optional<PrinterPort> open(std::string_view name);

    // CP437 text without a line break. False when the port is closed or the write failed.
    bool print(std::string_view text);
    // CP437 text and a line break (CR LF).
    bool print_line(std::string_view text);
    void close() { open_ = false; }

    const std::string& spool_file() const { return spool_; }

private:
    PrinterPort(std::string spool, int column) : spool_(std::move(spool)), column_(column) {}
    bool write(std::string_view text, bool line_break);

    std::string spool_;
    int column_ = 0;  // characters already on the spool file's last line
    bool open_ = true;
};

}  // namespace miv
