#include "tools/common/cp437_input.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "formats/console_number.h"
#include "platform/text/cp437.h"
#include "tools/common/file_failure.h"

namespace miv {

namespace {

// No byte from 128 on: the line is the same in code page 437 and in UTF-8. Eight bytes at a
// time, since most lines of most files are plain ASCII and this is asked of every one.
bool is_ascii(std::string_view line) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const char* p = line.data();
    const std::size_t n = line.size();
    auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    auto half = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, 4);
        return std::uint64_t{w};
    };
    std::uint64_t any = 0;
    if (n >= 8) {
        // Whole words, then the last eight bytes, which may overlap the words before them.
        for (std::size_t i = 0; i + 8 <= n; i += 8) any |= word(p + i);
        any |= word(p + n - 8);
    } else if (n >= 4) {
        any = half(p) | half(p + n - 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    }
    return (any & kHighBits) == 0;
}

// "U+00B0", "U+1F600".
std::string code_point(char32_t ch) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

}  // namespace

std::optional<std::string_view> Cp437Input::take(std::string_view line, std::string_view given,
                                                 std::string_view spacer, std::ostream& out) {
    ++line_number_;
    if (is_ascii(line)) return line;
    Cp437Line result = utf8_line_to_cp437(line, converted_line_);
    switch (result.kind) {
        case Cp437Line::Kind::cp437:
            return line;
        case Cp437Line::Kind::converted:
            ++converted_;
            return converted_line_;
        case Cp437Line::Kind::no_form:
            break;
    }
    report_error(out, spacer,
                 "Error > line " + std::to_string(line_number_) + " of " + std::string(given) +
                     ": " + code_point(result.missing) + " has no form in code page 437");
    return std::nullopt;
}

void Cp437Input::report_conversion(std::ostream& out) const {
    if (converted_ == 0) return;
    write_line(out,
               "..turned from UTF-8 into code page 437:" + console_number(converted_) + "lines");
}

}  // namespace miv
