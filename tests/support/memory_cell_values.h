// The four cells as the doubles they show, for tests that set or compare them all at once.
#pragma once

#include <array>

#include "numbers/memory_cells.h"

namespace miv {

inline std::array<double, 4> cell_values(const MemoryCells& cells) {
    std::array<double, 4> values{};
    for (int i = 1; i <= 4; ++i) values[static_cast<std::size_t>(i - 1)] = cells.cell(i).value();
    return values;
}

inline void set_cell_values(MemoryCells& cells, const std::array<double, 4>& values) {
    for (int i = 1; i <= 4; ++i) {
        cells.cell(i) = decimal_from_double(values[static_cast<std::size_t>(i - 1)]);
    }
}

}  // namespace miv
