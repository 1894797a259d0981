/*
 * Prints to the screen model or, for a port name, to a spool file such as "lpt1.prn". print and
 * print_line both go through write, which picks the target; write_spool breaks the spooled lines
 * at 80 characters. column_ carries the place in the line from call to call, and last_line_length
 * recovers it from the file when a port is opened again.
 */
#include "platform/files/output_device.h"

#include <array>
#include <fstream>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace miv {
namespace {

constexpr int kLineWidth = 80;

// Characters after the last line break of an existing spool file, so that a line continued
// by a later open still breaks at 80.
int last_line_length(const std::string& name) {
    auto length = dos::file_length(name);
    auto path = dos::resolve(name);
    if (!length || !path || *length == 0) return 0;
    std::ifstream in(*path, std::ios::binary);
    // 81 bytes are enough: with no LF among them the line is full, and the count is cut to 80.
    auto tail = std::min<std::uintmax_t>(*length, kLineWidth + 1);
    in.seekg(static_cast<std::streamoff>(*length - tail));
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(tail));
    if (!in) return 0;
    auto nl = bytes.rfind('\n');
    auto count = nl == std::string::npos ? bytes.size() : bytes.size() - nl - 1;
    return static_cast<int>(std::min<std::size_t>(count, kLineWidth));
}

}  // namespace

std::optional<OutputDevice> OutputDevice::open(std::string_view name, ScreenModel& screen) {
    std::string device = text::upper(name);
    if (device == "SCRN:") return OutputDevice(screen, "", 0);
    static constexpr std::array<const char*, 4> kPorts = {"LPT1:", "LPT2:", "COM1:", "COM2:"};
    for (const char* port : kPorts) {
        if (device != port) continue;
        std::string spool = text::lower(device.substr(0, 4)) + ".prn";
        // Appending nothing creates a missing spool file and lets open fail here, not at the first
        // print.
        if (!dos::append_bytes(spool, "")) return std::nullopt;
        return OutputDevice(screen, spool, last_line_length(spool));
    }
    return std::nullopt;
}

bool OutputDevice::print(std::string_view text) {
    return write(text, false);
}

bool OutputDevice::print_line(std::string_view text) {
    return write(text, true);
}

bool OutputDevice::write(std::string_view text, bool line_break) {
    if (!open_) return false;
    if (!is_screen()) return write_spool(text, line_break);
    if (line_break) {
        screen_->print_line(text);
    } else {
        screen_->print(text);
    }
    return true;
}

bool OutputDevice::write_spool(std::string_view text, bool line_break) {
    std::string bytes;
    // A copy, stored back only once the append has succeeded, so a failed print does not move the
    // column.
    int column = column_;
    for (char c : text) {
        if (c == '\n') {
            column = 0;
        } else if (c != '\r') {
            // The break goes before the 81st character, not after the 80th: a line of exactly 80
            // ended by print_line gets one CR LF and no empty line behind it.
            if (column == kLineWidth) {
                bytes += "\r\n";
                column = 0;
            }
            ++column;
        }
        bytes += c;
    }
    if (line_break) {
        bytes += "\r\n";
        column = 0;
    }
    if (!dos::append_bytes(spool_, bytes)) return false;
    column_ = column;
    return true;
}

}  // namespace miv
