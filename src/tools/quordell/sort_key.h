// The sort key of a line: its text with a to z in upper case, compared byte by byte (0-255);
// a key that is the beginning of another is the smaller.
#pragma once

#include <algorithm>
#include <string_view>

namespace miv::quordell {

inline unsigned char key_byte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Below zero, zero or above zero as the key of a is below, equal to or above the key of b.
inline int compare_keys(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        int diff = key_byte(a[i]) - key_byte(b[i]);
        if (diff != 0) return diff;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace miv::quordell
