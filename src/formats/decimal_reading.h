// The one routine that turns text into a number, used wherever the system reads a value.
#pragma once

#include <cstddef>
#include <string_view>

namespace miv {

struct DecimalReading {
    double value;          // 0 when the text holds no number or the number is out of range
    bool out_of_range;     // the number is beyond the 64-bit range (for example 1E999)
    std::size_t consumed;  // characters taken, blanks inside the number included
};

// Blanks are ignored anywhere; an optional sign, digits with at most one point, then an optional
// exponent introduced by E or D in either case. Reading stops at the first character that cannot
// continue the number. A magnitude too small to hold reads as 0 and is not an error.
DecimalReading read_decimal(std::string_view text);

}  // namespace miv
