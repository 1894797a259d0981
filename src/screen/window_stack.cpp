/*
 * Draws framed boxes on a character screen and keeps them as a stack held in the toolkit's windows
 * state. Opening pushes a table entry and, for a saving window, the text rows about to be covered;
 * closing pops the top entry and puts those rows back. Both stacks run in step, so windows must
 * close in reverse order. The guard returned by opening carries its window's number and a serial
 * from the openings counter, which tell it later whether that window is still there.
 */
#include "screen/window_stack.h"

#include <exception>
#include <string>

#include "platform/shell/fatal_stop.h"

namespace miv {
namespace {

constexpr char kTopLeft = '\xDA';
constexpr char kHorizontal = '\xC4';
constexpr char kTopRight = '\xBF';
constexpr char kVertical = '\xB3';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kTeeDown = '\xC2';
constexpr char kTeeUp = '\xC1';

void print_at(Toolkit& tk, int row, int column, std::string_view text) {
    tk.screen.locate(row, column);
    tk.screen.print(text);
}

// The frame takes one cell on each side, so a window 58 wide gets 56 blanks per row. A width under
// 2 gives an empty string, since a negative count would turn into a huge size.
void clear_inner(Toolkit& tk, int win) {
    const WindowEntry& w = tk.windows.entry(win);
    const std::string blanks(static_cast<std::size_t>(w.width > 2 ? w.width - 2 : 0), ' ');
    for (int r = 1; r <= w.height - 2; ++r) print_at(tk, w.row + r, w.column + 1, blanks);
}

// Beyond these limits the table and the saved-row stack would be overrun; stopping with a
// clear line beats drawing from memory that belongs to no window.
[[noreturn]] void stop_on_full_stack(const char* what) {
    throw FatalStop({"", std::string("error > ") + what});
}

}  // namespace

// The count of exceptions in flight is taken here so that the destructor can compare against it. A
// window opened while another exception is already unwinding therefore still closes normally.
Window::Window(Toolkit& tk, int number, unsigned opening)
    : tk_(&tk), number_(number), opening_(opening), exceptions_(std::uncaught_exceptions()) {}

Window::~Window() {
    // An unwinding stop keeps the screen as the user last saw it.
    if (std::uncaught_exceptions() > exceptions_) return;
    close();
}

// Numbers are reused: after window 1 closes, the next one opened is 1 again. The serial differs,
// so an old guard can't close its successor.
bool Window::is_open() const {
    if (tk_ == nullptr) return false;
    const WindowStack& ws = tk_->windows;
    return number_ <= ws.level && ws.opening[static_cast<std::size_t>(number_)] == opening_;
}

// Windows stacked above go first, down to and including this one. Clearing tk_ makes a second
// call, or the destructor afterwards, do nothing.
void Window::close() {
    if (!is_open()) {
        tk_ = nullptr;
        return;
    }
    while (tk_->windows.level >= number_) close_window(*tk_, Erase::yes);
    tk_ = nullptr;
}

Window open_window(Toolkit& tk, At corner, Size inner, SaveUnder save_under, Clear clear) {
    WindowStack& ws = tk.windows;
    const int column = corner.column;
    const int row = corner.row;
    const int width = inner.columns + 2;
    const int height = inner.rows + 2;
    const bool saving = save_under == SaveUnder::saved;
    if (ws.level >= kMaxWindows) stop_on_full_stack("more than 15 windows are open");
    // stack_pointer is the next free slot counted from 1, so one less is the number of rows held.
    // At 11, ten are held: a height of 15 still fits in 25, 16 stops. Both limits are tested
    // before anything changes.
    if (saving && ws.stack_pointer - 1 + height > kMaxSavedRows) {
        stop_on_full_stack("more than 25 rows are saved under windows");
    }

    ++ws.level;
    const int win = ws.level;
    ws.table[static_cast<std::size_t>(win)] = WindowEntry{column, row, width, height, save_under};
    const unsigned opening = ++ws.openings;
    ws.opening[static_cast<std::size_t>(win)] = opening;

    // Must run before the frame is drawn, or the frame itself would be saved. Rows are pushed top
    // to bottom, characters only, without their colors.
    if (saving) {
        for (int r = row; r < row + height; ++r) {
            std::string text;
            for (int c = column; c < column + width; ++c) {
                text += static_cast<char>(tk.screen.char_at(r, c));
            }
            ws.saved_rows[static_cast<std::size_t>(ws.stack_pointer++)] = std::move(text);
        }
    }

    draw_frame(tk, corner, Size{width, height});
    if (saving || clear == Clear::yes) clear_inner(tk, win);
    return Window(tk, win, opening);
}

void draw_frame(Toolkit& tk, At corner, Size outer) {
    const int column = corner.column;
    const int row = corner.row;
    const int width = outer.columns;
    const int height = outer.rows;
    const auto inner = static_cast<std::size_t>(width > 2 ? width - 2 : 0);
    print_at(tk, row, column, kTopLeft + std::string(inner, kHorizontal) + kTopRight);
    for (int r = row + 1; r < row + height - 1; ++r) {
        print_at(tk, r, column, std::string(1, kVertical));
        print_at(tk, r, column + width - 1, std::string(1, kVertical));
    }
    print_at(tk, row + height - 1, column,
             kBottomLeft + std::string(inner, kHorizontal) + kBottomRight);
}

void clear_window(Toolkit& tk, const Window& win) {
    clear_inner(tk, win.number());
}

void window_locate(Toolkit& tk, const Window& win, At cell) {
    const WindowEntry& w = tk.windows.entry(win.number());
    tk.screen.locate(w.row + cell.row, w.column + cell.column);
}

void close_window(Toolkit& tk, Erase erase) {
    WindowStack& ws = tk.windows;
    // Nothing open: closing must not run the stack below its bottom.
    if (ws.level == 0) return;
    // Only the topmost window can be closed.
    const int win = ws.level;
    const WindowEntry w = ws.entry(win);

    if (erase == Erase::yes && w.save_flag == SaveUnder::erasable) {
        clear_inner(tk, win);
        const std::string full(static_cast<std::size_t>(w.width), ' ');
        print_at(tk, w.row, w.column, full);
        for (int r = w.row + 1; r < w.row + w.height - 1; ++r) {
            print_at(tk, r, w.column, " ");
            print_at(tk, r, w.column + w.width - 1, " ");
        }
        print_at(tk, w.row + w.height - 1, w.column, full);
    }
    // Rows come back bottom first because the last one pushed is the lowest. The pointer ends
    // where it stood before the window opened.
    if (w.save_flag == SaveUnder::saved) {
        for (int r = w.row + w.height - 1; r >= w.row; --r) {
            --ws.stack_pointer;
            print_at(tk, r, w.column, ws.saved_rows[static_cast<std::size_t>(ws.stack_pointer)]);
        }
    }
    --ws.level;
}

// Uses the default Erase::no, so erasable windows stay visible. Guards still alive find their
// window gone and do nothing.
void close_all_windows(Toolkit& tk) {
    while (tk.windows.level > 0) close_window(tk);
}

int draw_divider(Toolkit& tk, const Window& win, int column) {
    const WindowEntry& w = tk.windows.entry(win.number());
    // Column 0 is the left frame edge: in a window at screen column 12, column 20 lands on 32.
    column = w.column + column;
    print_at(tk, w.row, column, std::string(1, kTeeDown));
    for (int r = w.row + 1; r < w.row + w.height - 1; ++r) {
        print_at(tk, r, column, std::string(1, kVertical));
    }
    print_at(tk, w.row + w.height - 1, column, std::string(1, kTeeUp));
    return column;
}

void clear_rows(Toolkit& tk, RowsToBottom rows) {
    const std::string blanks(static_cast<std::size_t>(rows.columns > 0 ? rows.columns : 0), ' ');
    for (int r = rows.first_row; r <= kScreenRows; ++r) print_at(tk, r, 1, blanks);
}

}  // namespace miv
