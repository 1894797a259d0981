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

// One Unicode character as UTF-8.
std::string utf8_encode(char32_t ch);

}  // namespace miv
