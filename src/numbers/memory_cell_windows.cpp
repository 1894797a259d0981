#include "numbers/memory_cell_windows.h"

#include <string>

#include "numbers/show_number.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

constexpr int kBoxInnerWidth = 29;
constexpr int kValueColumn = 7;

std::string label(int cell) {
    return " M" + std::to_string(cell) + " ";
}

void show_label(Toolkit& tk, int first_box, int cell, Highlight highlight) {
    int box = first_box + cell - 1;
    window_print(tk, box, 1, 1, label(cell), highlight);
}

}  // namespace

int open_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                      int column, int row) {
    int first = 0;
    for (int i = 1; i <= 4; ++i) {
        int box = 0;
        open_window(tk, box, column, row + 3 * (i - 1), kBoxInnerWidth, 1, SaveUnder::erasable);
        if (i == 1) first = box;
        show_label(tk, first, i, Highlight::no);
        int divider = 5;
        draw_divider(tk, box, divider);
    }
    show_memory_cells(tk, cells, display, first);
    return first;
}

void show_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                       int first_box) {
    for (int i = 1; i <= 4; ++i) {
        int box = first_box + i - 1;
        window_print(tk, box, kValueColumn, 1, std::string(kBoxInnerWidth - kValueColumn + 1, ' '));
        window_locate(tk, box, kValueColumn, 1);
        show_number(tk.screen, display, cells.cell(i).value());
    }
}

int memory_cell_prompt(Toolkit& tk, int column, int row) {
    int win = 0;
    open_window(tk, win, column, row, 22, 2, SaveUnder::saved);
    window_print(tk, win, 1, 1, " select memory cell..:");
    window_print(tk, win, 1, 2, " ..then press ENTER");
    return win;
}

void select_memory_cell(Toolkit& tk, MemoryCells& cells, int first_box) {
    if (cells.selected < 1 || cells.selected > 4) cells.selected = 1;
    for (;;) {
        show_label(tk, first_box, cells.selected, Highlight::yes);
        const Key key = read_key(tk);
        tk.key_cell = KeyResult::of(key);
        const int previous = cells.selected;
        if (key.is(keys::kEnter) || key.is(keys::kEscape)) break;
        if (key.is_extended(keys::kUp)) cells.selected = previous == 1 ? 4 : previous - 1;
        if (key.is_extended(keys::kDown)) cells.selected = previous == 4 ? 1 : previous + 1;
        show_label(tk, first_box, previous, Highlight::no);
    }
    show_label(tk, first_box, cells.selected, Highlight::no);
}

void close_memory_cells(Toolkit& tk, int first_box) {
    (void)first_box;  // the boxes are the four topmost windows
    for (int i = 0; i < 4; ++i) {
        int win = 0;
        close_window(tk, win);
    }
}

void store_in_memory_cell(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                          double value) {
    const int first = open_memory_cells(tk, cells, display, 48, 9);
    select_memory_cell(tk, cells, first);
    if (tk.key_cell != KeyResult::escape()) {
        cells.cell(cells.selected) = decimal_from_double(value);
        show_memory_cells(tk, cells, display, first);
    }
    close_memory_cells(tk, first);
}

}  // namespace miv
