// The output devices the program prints to: the screen and the four printer ports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/screen_model.h"

namespace miv {

// "scrn:" prints on the screen model at its cursor. The printer ports "LPT1:", "LPT2:",
// "COM1:", "COM2:" (any case) are spool files lpt1.prn, lpt2.prn, com1.prn, com2.prn in the
// current directory; each write appends to the file and closes it again, so nothing is held
// open between prints. Any other name opens nothing, so a configuration value never becomes a
// path. Lines are 80 columns wide: a line longer than 80 characters is broken after 80.
class OutputDevice {
public:
    // Nothing for an unknown name, or for a spool file that cannot be written.
    static std::optional<OutputDevice> open(std::string_view name, ScreenModel& screen);

    // CP437 text without a line break. False when the device is closed or the write failed.
    bool print(std::string_view text);
    // CP437 text and a line break (CR LF in a spool file).
    bool print_line(std::string_view text);
    void close() { open_ = false; }

    bool is_screen() const { return spool_.empty(); }
    // The spool file name, empty for the screen.
    const std::string& spool_file() const { return spool_; }

private:
    OutputDevice(ScreenModel& screen, std::string spool, int column)
        : screen_(&screen), spool_(std::move(spool)), column_(column) {}
    bool write(std::string_view text, bool line_break);
    bool write_spool(std::string_view text, bool line_break);

    ScreenModel* screen_;
    std::string spool_;
    int column_ = 0;  // characters already on the spool file's last line
    bool open_ = true;
};

}  // namespace miv
