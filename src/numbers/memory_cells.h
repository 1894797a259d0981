// The four memory cells M1 to M4, shared by the conversion screen, the calculator and the list
// window's capture, and kept from run to run in mem.tmp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_number.h"

namespace miv {

// How mem.tmp stood when this run last read or wrote it.
enum class MemoryFile { missing, read, unreadable };

// A cell keeps the whole decimal value of what was stored for the run (one third stored and
// recalled times 3 is 1); mem.tmp keeps only the double, as it is shown.
struct MemoryCells {
    std::array<DecimalNumber, 4> values{};  // M1..M4 at index 0..3
    int selected = 1;  // 1..4, where the next selection starts, kept for the run
    MemoryFile file = MemoryFile::missing;
    // The four lines the cells had when mem.tmp was last read or written: a cell whose line
    // differs when they are saved was changed by this run. Empty: every cell counts as changed.
    std::vector<std::string> file_lines;

    DecimalNumber& cell(int number) { return values[static_cast<std::size_t>(number - 1)]; }
    const DecimalNumber& cell(int number) const {
        return values[static_cast<std::size_t>(number - 1)];
    }
};

inline constexpr std::string_view kMemoryFile = "mem.tmp";
// Shown on the normal terminal output after the full screen is gone.
inline constexpr std::string_view kMemoryNotSaved =
    "Error > mem.tmp could not be written: the memory cells were not saved";
// Said first when mem.tmp was there but could not be read: it is the user's, and is kept.
inline constexpr std::string_view kMemoryNotRead =
    "Error > mem.tmp could not be read, so it was left as it was";

void clear_memory_cells(MemoryCells& cells);

// Reads up to four lines of mem.tmp into M1.. in turn; a missing file changes nothing, a short
// file leaves the later cells as they were, a line that is not a number reads as 0. A file that
// is there but cannot be read changes nothing either, and is marked so that it is never replaced.
void load_memory_cells(MemoryCells& cells);

// The four lines of mem.tmp: each value's number text with the digits it needs to read back as
// itself (at most 17, where the screen shows 16), and one blank.
std::vector<std::string> memory_cell_lines(const MemoryCells& cells);

// Replaces mem.tmp (written aside and renamed, so a crash keeps the old file). Another MIV in
// the folder may have saved its cells meanwhile: under a lock on the file, it is read again and
// only the cells this run changed are written over it; the others take the file's values.
// False when it could not be written, or was there but could not be read at the start, so the
// caller can tell the user.
bool save_memory_cells(MemoryCells& cells);

}  // namespace miv
