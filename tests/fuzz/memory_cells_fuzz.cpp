// mem.tmp of any bytes: the cells read are finite doubles, and once saved they read back as the
// same values and save as the same file, however large or small they are.
#include <cmath>

#include "fuzz_support.h"
#include "numbers/memory_cells.h"

using miv::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    miv::fuzz::FuzzFolder::enter();
    miv::fuzz::put("mem.tmp", miv::fuzz::as_text(data, size));

    miv::MemoryCells cells;
    miv::clear_memory_cells(cells);
    miv::load_memory_cells(cells);
    for (int i = 1; i <= 4; ++i) {
        check(std::isfinite(cells.cell(i).value()), "a cell is a finite double");
    }

    check(miv::save_memory_cells(cells), "the cells are saved");
    const std::string saved = miv::dos::read_bytes("mem.tmp").value_or("");
    miv::MemoryCells loaded;
    miv::clear_memory_cells(loaded);
    for (int i = 1; i <= 4; ++i) {
        loaded.cell(i) = miv::decimal_from_double(i);  // every cell must come from the file
    }
    miv::load_memory_cells(loaded);
    for (int i = 1; i <= 4; ++i) {
        check(loaded.cell(i).value() == cells.cell(i).value(),
              "saved cells read back as the same values");
    }
    check(miv::save_memory_cells(loaded), "the cells are saved again");
    check(miv::dos::read_bytes("mem.tmp").value_or("") == saved, "the same cells save alike");
    check(miv::memory_cell_lines(cells).size() == 4, "four lines");
    return 0;
}
