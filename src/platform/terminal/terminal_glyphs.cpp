/*
 * Maps each CP437 byte to what a terminal without Unicode can show. The update code asks first for
 * a line-drawing letter and takes the ASCII look-alike when there is none or the terminal lacks
 * that glyph. Whole strings skip the letters, because their result carries no switch into the
 * alternate character set. Nothing here keeps state, so calls may come in any order.
 */
#include "platform/terminal/terminal_glyphs.h"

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

}  // namespace

// Double and mixed frames share the single frame's letter, so 196 and 205 both give 'q'. The
// letter is a key into the terminal's own table, not the byte to send: where that entry is 0, 205
// is sent as '=' instead.
std::optional<char> line_drawing_letter(std::uint8_t byte) {
    switch (byte) {
        case 179:
        case 186:
            return 'x';  // vertical
        case 196:
        case 205:
            return 'q';  // horizontal
        case 218:
        case 201:
        case 213:
        case 214:
            return 'l';  // top left
        case 191:
        case 187:
        case 184:
        case 183:
            return 'k';  // top right
        case 192:
        case 200:
        case 212:
        case 211:
            return 'm';  // bottom left
        case 217:
        case 188:
        case 190:
        case 189:
            return 'j';  // bottom right
        case 195:
        case 204:
        case 198:
        case 199:
            return 't';  // tee pointing right
        case 180:
        case 185:
        case 181:
        case 182:
            return 'u';  // tee pointing left
        case 194:
        case 203:
        case 209:
        case 210:
            return 'w';  // tee pointing down
        case 193:
        case 202:
        case 207:
        case 208:
            return 'v';  // tee pointing up
        case 197:
        case 206:
        case 216:
        case 215:
            return 'n';  // cross
        case 176:
        case 177:
        case 178:
            return 'a';  // shades
        case 219:
            return '0';  // full block
        case 248:
            return 'f';  // degree
        case 241:
            return 'g';  // plus-minus
        case 243:
            return 'y';  // less or equal
        case 242:
            return 'z';  // greater or equal
        case 227:
            return '{';  // pi
        case 249:
        case 250:
        case 7:
            return '~';  // bullet
        // Half blocks (220-223) end here too and are shown as '#'.
        default:
            return std::nullopt;
    }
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
