// The sort key of a line: its text with a to z in upper case, compared byte by byte (0-255);
// a key that is the beginning of another is the smaller.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace miv::quordell {

inline unsigned char key_byte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Eight key bytes at once, as a number that orders like the bytes: letters a to z lose their
// 0x20 bit, every other byte (those from 128 on included) stays.
inline std::uint64_t key_word(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t low7 = x & (0x7f * ones);
    const std::uint64_t from_a = low7 + (0x80 - 'a') * ones;      // high bit: low7 >= 'a'
    const std::uint64_t past_z = low7 + (0x80 - 'z' - 1) * ones;  // high bit: low7 > 'z'
    const std::uint64_t lower = from_a & ~past_z & ~x & (0x80 * ones);
    x -= lower >> 2;
    if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
    return x;
}

// Below zero, zero or above zero as the key of a is below, equal to or above the key of b.
inline int compare_keys(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        std::uint64_t x = key_word(a.data() + i);
        std::uint64_t y = key_word(b.data() + i);
        if (x != y) return x < y ? -1 : 1;
    }
    for (; i < common; ++i) {
        int diff = key_byte(a[i]) - key_byte(b[i]);
        if (diff != 0) return diff;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A line with the first 16 bytes of its key beside it, zeros past its end, so that most
// comparisons while sorting and merging never reach the line's own bytes.
struct KeyedLine {
    std::uint64_t head0 = 0;
    std::uint64_t head1 = 0;
    std::string_view line;
};

inline KeyedLine keyed_line(std::string_view line) {
    KeyedLine keyed{0, 0, line};
    if (line.size() >= 16) {
        keyed.head0 = key_word(line.data());
        keyed.head1 = key_word(line.data() + 8);
    } else {
        char head[16] = {};
        std::memcpy(head, line.data(), line.size());
        keyed.head0 = key_word(head);
        keyed.head1 = key_word(head + 8);
    }
    return keyed;
}

// As compare_keys on the lines. Equal heads with a line of at most 16 bytes mean that the
// shorter line is the beginning of the other (the zeros past its end matched).
inline int compare_keyed(const KeyedLine& a, const KeyedLine& b) {
    if (a.head0 != b.head0) return a.head0 < b.head0 ? -1 : 1;
    if (a.head1 != b.head1) return a.head1 < b.head1 ? -1 : 1;
    const std::size_t na = a.line.size();
    const std::size_t nb = b.line.size();
    if (na <= 16 || nb <= 16) return na < nb ? -1 : (na > nb ? 1 : 0);
    return compare_keys(a.line.substr(16), b.line.substr(16));
}

}  // namespace miv::quordell
