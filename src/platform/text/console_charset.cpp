/*
 * Compares the locale's codeset name with two spellings of UTF-8, takes code page 437 for anything
 * else, and converts text one byte at a time.
 */
#include "platform/text/console_charset.h"

#include <langinfo.h>

#include <cstdint>
#include <cstring>

#include "platform/text/cp437.h"

namespace miv {

ConsoleCharset console_charset() {
    const char* codeset = ::nl_langinfo(CODESET);
    bool utf8 = codeset != nullptr &&
                (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? ConsoleCharset::utf8 : ConsoleCharset::cp437;
}

std::string console_text(std::string_view cp437, ConsoleCharset charset) {
    if (charset == ConsoleCharset::cp437) return std::string(cp437);
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        // Where char is signed, 0xC4 would be negative and pass for ASCII below.
        auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += utf8_encode(cp437_to_unicode(byte));
        }
    }
    return out;
}

}  // namespace miv
