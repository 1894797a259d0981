#include <algorithm>

#include "formats/decimal_reading.h"
#include "formats/number_text.h"
#include "numbers/memory_cells.h"
#include "platform/files/dos_files.h"

namespace miv {

void clear_memory_cells(MemoryCells& cells) {
    cells.values.fill(DecimalNumber{});
    cells.selected = 1;
}

void load_memory_cells(MemoryCells& cells) {
    auto lines = dos::read_lines(kMemoryFile);
    if (!lines) return;
    const std::size_t count = std::min(lines->size(), cells.values.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An out-of-range line reads as 0 like any other line that is not a number. The file
        // holds doubles, so the decimal value is the double's own shortest text.
        cells.values[i] = decimal_from_double(read_decimal((*lines)[i]).value);
    }
}

std::vector<std::string> memory_cell_lines(const MemoryCells& cells) {
    std::vector<std::string> lines;
    // Exact digits: a cell must read back as the value it held, the largest double included.
    for (const DecimalNumber& value : cells.values) {
        lines.push_back(number_text(value.value(), NumberDigits::exact) + " ");
    }
    return lines;
}

bool save_memory_cells(const MemoryCells& cells) {
    return dos::save_lines_atomic(kMemoryFile, memory_cell_lines(cells));
}

}  // namespace miv
