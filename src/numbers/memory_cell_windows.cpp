/*
 * Draws the four memory cells as a column of boxes and runs the selection among them. The boxes
 * are opened first, and the other functions then draw into those windows by cell number. The
 * selection highlights one label at a time and keeps its position in the cells themselves, so the
 * next selection starts there. Storing a value chains these steps: open, select, write the cell,
 * redraw, close.
 */
#include "numbers/memory_cell_windows.h"

#include <string>

#include "numbers/show_number.h"
#include "screen/window_text.h"

namespace miv {
namespace {

constexpr int kBoxInnerWidth = 29;
// The label fills columns 1 to 4 and the divider stands in column 5, so a value has columns 7 to
// 29, 23 in all.
constexpr int kValueColumn = 7;

std::string label(int cell) {
    return " M" + std::to_string(cell) + " ";
}

void show_label(Toolkit& tk, const MemoryCellBoxes& boxes, int cell, Highlight highlight) {
    window_print(tk, boxes.box(cell), 1, 1, label(cell), highlight);
}

}  // namespace

MemoryCellBoxes open_memory_cells(Toolkit& tk, const MemoryCells& cells,
                                  const DisplaySettings& display, int column, int row) {
    MemoryCellBoxes boxes;
    for (int i = 1; i <= 4; ++i) {
        // Never blanked: a screen that closes its boxes leaves them standing.
        Window& box = boxes.boxes[static_cast<std::size_t>(i - 1)];
        // The window must be in its slot before the label is drawn, because show_label finds it
        // through boxes. With row 9 the boxes open at rows 9, 12, 15 and 18.
        box = open_window(tk, At{column, row + 3 * (i - 1)}, Size{kBoxInnerWidth, 1});
        show_label(tk, boxes, i, Highlight::no);
        draw_divider(tk, box, 5);
    }
    show_memory_cells(tk, cells, display, boxes);
    return boxes;
}

void show_memory_cells(Toolkit& tk, const MemoryCells& cells, const DisplaySettings& display,
                       const MemoryCellBoxes& boxes) {
    for (int i = 1; i <= 4; ++i) {
        const Window& box = boxes.box(i);
        // Blanks the old value first, or a shorter number would leave its tail behind. show_number
        // is given no position, so the cursor is set back to the value column before it.
        window_print(tk, box, kValueColumn, 1, std::string(kBoxInnerWidth - kValueColumn + 1, ' '));
        window_locate(tk, box, At{kValueColumn, 1});
        show_number(tk.screen, display, cells.cell(i).value());
    }
}

Window memory_cell_prompt(Toolkit& tk, int column, int row) {
    Window prompt = open_window(tk, At{column, row}, Size{22, 2}, SaveUnder::saved);
    window_print(tk, prompt, 1, 1, " select memory cell..:");
    window_print(tk, prompt, 1, 2, " ..then press ENTER");
    return prompt;
}

CellChoice select_memory_cell(Toolkit& tk, MemoryCells& cells, const MemoryCellBoxes& boxes) {
    // The number indexes the boxes unchecked, so one outside 1 to 4 starts at M1.
    if (cells.selected < 1 || cells.selected > 4) cells.selected = 1;
    CellChoice choice;
    for (;;) {
        show_label(tk, boxes, cells.selected, Highlight::yes);
        const Key key = read_key(tk);
        const int previous = cells.selected;
        if (key.is(keys::kEnter)) {
            choice = {cells.selected, KeyResult::enter()};
            break;
        }
        if (key.is(keys::kEscape)) {
            choice = {0, KeyResult::escape()};
            break;
        }
        if (key.is_extended(keys::kUp)) cells.selected = previous == 1 ? 4 : previous - 1;
        if (key.is_extended(keys::kDown)) cells.selected = previous == 4 ? 1 : previous + 1;
        // After a key that moves nothing, previous is still the selected cell, and the next pass
        // highlights it again.
        show_label(tk, boxes, previous, Highlight::no);
    }
    // Esc undoes no movement: after going from M1 to M3 and pressing Esc, the next selection
    // starts at M3.
    show_label(tk, boxes, cells.selected, Highlight::no);
    return choice;
}

void close_memory_cells(MemoryCellBoxes& boxes) {
    // Last opened, first closed, so that each box is the topmost window when its turn comes.
    for (int i = 3; i >= 0; --i) boxes.boxes[static_cast<std::size_t>(i)].close();
}

CellChoice pick_memory_cell(Toolkit& tk, MemoryCells& cells, const MemoryCellBoxes& boxes,
                            int prompt_column, int prompt_row) {
    // Held only for its lifetime: the prompt stays open during the selection and closes on return.
    const Window prompt = memory_cell_prompt(tk, prompt_column, prompt_row);
    return select_memory_cell(tk, cells, boxes);
}

void store_in_memory_cell(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                          double value) {
    MemoryCellBoxes boxes = open_memory_cells(tk, cells, display, 48, 9);
    const CellChoice choice = select_memory_cell(tk, cells, boxes);
    if (choice.cell != 0) {
        cells.cell(choice.cell) = decimal_from_double(value);
        show_memory_cells(tk, cells, display, boxes);
    }
    close_memory_cells(boxes);
}

}  // namespace miv
