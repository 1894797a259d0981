// A number as an item of a console line: its sign position (a blank or "-"), its digits, and one
// blank to part it from what follows.
#pragma once

#include <string>

#include "formats/number_text.h"

namespace miv {

inline std::string console_number(double value) {
    return number_text(value) + " ";
}
// Counters and record numbers.
inline std::string console_number(long value) {
    return console_number(static_cast<double>(value));
}

}  // namespace miv
