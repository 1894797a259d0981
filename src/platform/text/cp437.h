// Code page 437: the byte set every screen, file and frame of the system uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

// The Unicode character the PC shows for a CP437 byte (0-31 and 127 as their PC glyphs).
char32_t cp437_to_unicode(std::uint8_t byte);

// The CP437 byte for a Unicode character, when CP437 has it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// CP437 bytes to UTF-8 text.
std::string cp437_to_utf8(std::string_view bytes);

// UTF-8 text to CP437 bytes; characters CP437 lacks become '?'. Handy for tests and sources.
std::string utf8_to_cp437(std::string_view utf8);

// What became of a text line taken in either character set.
struct Cp437Line {
    enum class Kind {
        cp437,      // plain ASCII, or bytes that are not UTF-8: code page 437 already, unchanged
        converted,  // UTF-8 with characters beyond ASCII, turned into code page 437
        no_form,    // UTF-8 with a character that code page 437 has no text form for
    };
    Kind kind = Kind::cp437;
    char32_t missing = 0;  // the character without a form
};

// Turns a line that is valid UTF-8 and not plain ASCII into code page 437 (the bytes go to out,
// replacing what it held). A character whose only form is one of the PC glyphs of the control
// codes 1-31 and 127 has no text form: written as that byte it would end or break the line.
Cp437Line utf8_line_to_cp437(std::string_view line, std::string& out);

// One Unicode character as UTF-8.
std::string utf8_encode(char32_t ch);

}  // namespace miv
