// Blanks around fields, names and command tails. Only the space is a blank: a tab is a
// character like any other.
#pragma once

#include <string_view>

namespace miv {

inline std::string_view trim_leading_blanks(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

inline std::string_view trim_trailing_blanks(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

inline std::string_view trim_blanks(std::string_view text) {
    return trim_trailing_blanks(trim_leading_blanks(text));
}

}  // namespace miv
