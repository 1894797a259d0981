#include <algorithm>

#include "formats/decimal_reading.h"
#include "formats/number_text.h"
#include "numbers/memory_cells.h"
#include "platform/files/dos_files.h"
#include "platform/files/folder_lock.h"

namespace miv {

void clear_memory_cells(MemoryCells& cells) {
    cells.values.fill(DecimalNumber{});
    cells.selected = 1;
}

namespace {

void take_lines(MemoryCells& cells, const std::vector<std::string>& lines) {
    const std::size_t count = std::min(lines.size(), cells.values.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An out-of-range line reads as 0 like any other line that is not a number. The file
        // holds doubles, so the decimal value is the double's own shortest text.
        cells.values[i] = decimal_from_double(read_decimal(lines[i]).value);
    }
}

}  // namespace

void load_memory_cells(MemoryCells& cells) {
    auto lines = dos::read_lines(kMemoryFile);
    if (lines) {
        take_lines(cells, *lines);
        cells.file = MemoryFile::read;
    } else {
        // Read as four zeros, but replacing it would lose what the user stored.
        cells.file = dos::exists(kMemoryFile) ? MemoryFile::unreadable : MemoryFile::missing;
    }
    cells.file_lines = memory_cell_lines(cells);
}

std::vector<std::string> memory_cell_lines(const MemoryCells& cells) {
    std::vector<std::string> lines;
    // Exact digits: a cell must read back as the value it held, the largest double included.
    for (const DecimalNumber& value : cells.values) {
        lines.push_back(number_text(value.value(), NumberDigits::exact) + " ");
    }
    return lines;
}

bool save_memory_cells(MemoryCells& cells) {
    if (cells.file == MemoryFile::unreadable) return false;
    const ReplaceLock lock;
    std::vector<std::string> lines = memory_cell_lines(cells);
    MemoryCells theirs;
    const LineMerge merge =
        merge_unchanged_lines(kMemoryFile, lines, cells.file_lines, [&theirs](const auto& now) {
            take_lines(theirs, now);
            return memory_cell_lines(theirs);
        });
    if (merge.unreadable) return false;  // it became unreadable meanwhile: still the user's
    for (const std::size_t i : merge.taken) cells.values[i] = theirs.values[i];
    if (!dos::save_lines_atomic(kMemoryFile, lines)) return false;
    cells.file = MemoryFile::read;
    cells.file_lines = std::move(lines);
    return true;
}

}  // namespace miv
