// The message of a number beyond the 64-bit range, or undefined, whether it was typed or
// computed: the conversion screen and the calculator show the same words.
#pragma once

#include <string_view>

namespace miv {

inline constexpr std::string_view kOverflow = "Overflow..";

}  // namespace miv
