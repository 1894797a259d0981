// One line of a conversion table as users write it, for tests.
#pragma once

#include <string>

namespace miv {

// The four fields in columns 1, 36, 71 and 86.
inline std::string table_line(std::string from, std::string to, std::string factor,
                              const std::string& category) {
    from.resize(35, ' ');
    to.resize(35, ' ');
    factor.resize(15, ' ');
    return from + to + factor + category;
}

}  // namespace miv
