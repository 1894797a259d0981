#include "platform/terminal/terminal_glyphs.h"

#include <array>
#include <string_view>

#include "platform/text/cp437.h"

namespace miv {
namespace {

// Index = CP437 byte.
constexpr char kLookalike[257] =
    " oo*****#o#**dd*><|!PS-|^v><L-^v"  // 0-31: blank, then the PC's glyphs
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 128-159
    "aiounNao?--%%!<>###|++++++|+++++"   // 160-191
    "++++-++++++++=+++++++++++++#####"   // 192-223
    "aBGpEsutFOOd8fen=+><()/~o..Vn2# ";  // 224-255

// The VT100 line-drawing letter of each CP437 byte that the set has a glyph for; 0: none.
struct LineDrawingGlyphs {
    std::string_view bytes;  // CP437 bytes
    char letter;
};
constexpr LineDrawingGlyphs kLineDrawingGlyphs[] = {
    {"\xb3\xba", 'x'},          // vertical
    {"\xc4\xcd", 'q'},          // horizontal
    {"\xda\xc9\xd5\xd6", 'l'},  // top left
    {"\xbf\xbb\xb8\xb7", 'k'},  // top right
    {"\xc0\xc8\xd4\xd3", 'm'},  // bottom left
    {"\xd9\xbc\xbe\xbd", 'j'},  // bottom right
    {"\xc3\xcc\xc6\xc7", 't'},  // tee pointing right
    {"\xb4\xb9\xb5\xb6", 'u'},  // tee pointing left
    {"\xc2\xcb\xd1\xd2", 'w'},  // tee pointing down
    {"\xc1\xca\xcf\xd0", 'v'},  // tee pointing up
    {"\xc5\xce\xd8\xd7", 'n'},  // cross
    {"\xb0\xb1\xb2", 'a'},      // shades
    {"\xdb", '0'},              // full block
    {"\xf8", 'f'},              // degree
    {"\xf1", 'g'},              // plus-minus
    {"\xf3", 'y'},              // less or equal
    {"\xf2", 'z'},              // greater or equal
    {"\xe3", '{'},              // pi
    {"\xf9\xfa\x07", '~'},      // bullet
};

constexpr std::array<char, 256> kLineDrawing = [] {
    std::array<char, 256> table{};
    for (const auto& glyphs : kLineDrawingGlyphs) {
        for (char byte : glyphs.bytes) table[static_cast<std::uint8_t>(byte)] = glyphs.letter;
    }
    return table;
}();

}  // namespace

std::optional<char> line_drawing_letter(std::uint8_t byte) {
    const char letter = kLineDrawing[byte];
    if (letter == 0) return std::nullopt;
    return letter;
}

char ascii_lookalike(std::uint8_t byte) {
    // The table has 256 characters and a terminator, so every byte value is a valid index.
    return kLookalike[byte];
}

std::string cp437_for_terminal(std::string_view bytes, bool utf8) {
    if (utf8) return cp437_to_utf8(bytes);
    std::string out;
    out.reserve(bytes.size());
    // One character out for each byte in, so columns stay aligned.
    for (char c : bytes) out += ascii_lookalike(static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace miv
