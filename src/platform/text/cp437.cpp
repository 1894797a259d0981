/*
 * Converts between code page 437 and Unicode, by character, by string and by text line, around a
 * single table indexed by the CP437 byte. Going to Unicode is an index into it; coming back is a
 * search through it, plus a few look-alikes. Lines take the strict path: an ASCII check, then a
 * decoder that refuses malformed UTF-8, then the search, with the output written only when the
 * whole line converts. The plain string conversion decodes leniently and puts '?' for what the
 * search does not find. No state is kept between calls.
 */
#include "platform/text/cp437.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace miv {
namespace {

// Index = CP437 byte. 0 stays NUL; 1-31 and 127 are the PC's glyphs.
constexpr std::array<char32_t, 256> kUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
    return kUnicode[byte];
}

// Printable ASCII maps to itself without a search. The table holds glyphs at 1-31 and 127, so the
// control characters U+0001 to U+001F and U+007F have no match here, while U+2022 gives byte 7. A
// caller that wants control codes kept must pass them through itself, as utf8_line_to_cp437 does.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    for (int i = 0; i < 256; ++i) {
        if (kUnicode[i] == ch) return static_cast<std::uint8_t>(i);
    }
    // Look-alikes that keyboards and fonts give for the same PC glyphs.
    switch (ch) {
        case 0x03BC:
            return 0xE6;  // Greek mu for the micro sign
        case 0x03B2:
            return 0xE1;  // Greek beta for sharp s
        case 0x2126:
            return 0xEA;  // ohm sign for omega
        case 0x2211:
            return 0xE4;  // n-ary sum for sigma
        case 0x2205:
            return 0xED;  // empty set for phi
        default:
            return std::nullopt;
    }
}

namespace {

bool continuation(std::string_view text, std::size_t i) {
    return i < text.size() && (static_cast<std::uint8_t>(text[i]) & 0xC0) == 0x80;
}

// The character of the UTF-8 sequence at text[i], i moved past it; false for a byte that does not
// begin a well-formed sequence (overlong forms and surrogates included).
bool next_utf8(std::string_view text, std::size_t& i, char32_t& ch) {
    // The caller makes sure that i is inside the text. On failure i stays where it was, but ch may
    // already hold a partial value.
    auto b = static_cast<std::uint8_t>(text[i]);
    std::size_t len = 0;
    char32_t least = 0;
    if (b < 0x80) {
        ch = b;
        ++i;
        return true;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        ch = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        ch = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        ch = b & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if (!continuation(text, i + k)) return false;
        // Each continuation byte adds six bits: for C3 A9, 3 shifted by six is 0xC0, and with 0x29
        // it makes 0xE9.
        ch = (ch << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    }
    // The lead byte alone does not rule out everything: E0 80 80 decodes to 0, below its least
    // value 0x800, and F4 90 80 80 to 0x110000, past the last Unicode character.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    i += len;
    return true;
}

// No byte from 128 on: the line is the same in code page 437 and in UTF-8. Eight bytes at a
// time, since most lines of most files are plain ASCII and this is asked of every one.
bool is_ascii(std::string_view line) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const char* p = line.data();
    const std::size_t n = line.size();
    // memcpy reads the word at any alignment. Byte order does not matter, since only the top bit
    // of each byte is tested.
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
        // With 11 bytes the loop reads 0-7 and this reads 3-10, so the tail needs no loop of its
        // own.
        any |= word(p + n - 8);
    } else if (n >= 4) {
        // Two halves cover 4 to 7 bytes: with 6, they are bytes 0-3 and 2-5.
        any = half(p) | half(p + n - 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    }
    return (any & kHighBits) == 0;
}

}  // namespace

// Leaves out untouched unless the kind is converted, so for the other kinds the caller goes on
// with its own line.
Cp437Line utf8_line_to_cp437(std::string_view line, std::string& out) {
    Cp437Line result;
    if (is_ascii(line)) return result;
    // The whole line must be UTF-8 before any of it is taken as such.
    std::optional<char32_t> missing;
    // Built apart from out, since a bad byte or a missing character may still turn up near the end
    // of the line.
    std::string converted;
    converted.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        char32_t ch = 0;
        // One malformed sequence makes the whole line count as code page 437, even when a
        // character without a form was met before it.
        if (!next_utf8(line, i, ch)) return result;
        // ASCII skips the lookup, which would find nothing for a tab or another control code.
        if (ch < 0x80) {
            converted += static_cast<char>(ch);
            continue;
        }
        auto byte = unicode_to_cp437(ch);
        // A bullet, U+2022, is found as byte 7 and so counts as having no text form.
        if (!byte || *byte < 32 || *byte == 127) {
            // Keeps the first such character for the result and reads on, because the rest of the
            // line must still prove to be UTF-8.
            if (!missing) missing = ch;
            continue;
        }
        converted += static_cast<char>(*byte);
    }
    if (missing) {
        result.kind = Cp437Line::Kind::no_form;
        result.missing = *missing;
        return result;
    }
    result.kind = Cp437Line::Kind::converted;
    out = std::move(converted);
    return result;
}

// The lead byte carries the length and the top bits, each later byte six more: U+2500 becomes E2
// 94 80.
std::string utf8_encode(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast keeps bytes from 128 on from becoming negative indexes where char is signed.
    // Control codes turn into their glyphs too: a newline byte comes out as U+25D9, so line ends
    // must be split off beforehand.
    for (char c : bytes) out += utf8_encode(kUnicode[static_cast<std::uint8_t>(c)]);
    return out;
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t ch = b;
        std::size_t len = 1;
        if (b >= 0xF0) {
            ch = b & 0x07;
            len = 4;
        } else if (b >= 0xE0) {
            ch = b & 0x0F;
            len = 3;
        } else if (b >= 0xC0) {
            ch = b & 0x1F;
            len = 2;
        }
        // Continuation bytes are taken without a check, and a sequence cut off by the end of the
        // text is decoded from the bytes there are; i then passes the end, which stops the outer
        // loop.
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) {
            ch = (ch << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
        }
        i += len;
        auto mapped = unicode_to_cp437(ch);
        // Tests whether there is a value, not whether it is nonzero, so NUL stays NUL. A newline
        // has no match in the lookup and becomes '?'.
        out += static_cast<char>(mapped ? *mapped : '?');
    }
    return out;
}

}  // namespace miv
