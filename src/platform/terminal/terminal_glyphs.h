// How CP437 bytes look on a terminal that cannot show Unicode: frames through the terminal's
// line-drawing set, everything else as the nearest ASCII character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

// The VT100 line-drawing letter (as used by the terminal's alternate character set) for a CP437
// frame, shade, block or math glyph that the set has; nothing for other bytes.
std::optional<char> line_drawing_letter(std::uint8_t byte);

// A printable ASCII character that looks like the CP437 byte (accents dropped, arrows as < > ^ v,
// frames as + - |). NUL and control glyphs never reach the terminal as control bytes.
char ascii_lookalike(std::uint8_t byte);

// CP437 text for the normal terminal output: UTF-8 when the terminal takes it, else ASCII.
std::string cp437_for_terminal(std::string_view bytes, bool utf8);

}  // namespace miv
