/*
 * Appends printed text to a spool file, breaking lines at 80 columns. Opening a port checks that
 * its file can be appended to and takes the starting column from the file's tail. Both print
 * methods go through write, which prepares the bytes first and moves the column on after a
 * successful append.
 */
#include "platform/files/printer_port.h"

#include <array>
#include <fstream>
#include <string_view>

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
    // 81 bytes are enough: a full line of 80 and the line feed before it. For a 200-byte file the
    // read starts at 119.
    auto tail = std::min<std::uintmax_t>(*length, kLineWidth + 1);
    in.seekg(static_cast<std::streamoff>(*length - tail));
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(tail));
    if (!in) return 0;
    auto nl = bytes.rfind('\n');
    auto count = nl == std::string::npos ? bytes.size() : bytes.size() - nl - 1;
    // write breaks when the column equals 80, so a larger count here would run past that test.
    return static_cast<int>(std::min<std::size_t>(count, kLineWidth));
}

}  // namespace

std::optional<PrinterPort> PrinterPort::open(std::string_view name) {
    const std::string port = text::upper(name);
    static constexpr std::array<std::string_view, 4> kPorts = {"LPT1:", "LPT2:", "COM1:", "COM2:"};
    for (std::string_view known : kPorts) {
        if (port != known) continue;
        std::string spool = text::lower(port.substr(0, 4)) + ".prn";
        if (!dos::append_bytes(spool, "")) return std::nullopt;
        const int column = last_line_length(spool);
        return PrinterPort(std::move(spool), column);
    }
    return std::nullopt;
}

bool PrinterPort::print(std::string_view text) {
    return write(text, false);
}

bool PrinterPort::print_line(std::string_view text) {
    return write(text, true);
}

bool PrinterPort::write(std::string_view text, bool line_break) {
    if (!open_) return false;
    std::string bytes;
    int column = column_;
    for (char c : text) {
        if (c == '\n') {
            column = 0;
        } else if (c != '\r') {
            // The break waits for the 81st character, so print_line with exactly 80 from column 0
            // writes 82 bytes, with no empty line after them.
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
    // On failure column_ keeps its old value.
    if (!dos::append_bytes(spool_, bytes)) return false;
    column_ = column;
    return true;
}

}  // namespace miv
