#include "screen/window_text.h"

#include <algorithm>
#include <string>

#include "platform/shell/fatal_stop.h"
#include "screen/window_stack.h"

namespace miv {
namespace {

// A caller asked to print outside its window: a programming error that must not pass unseen.
[[noreturn]] void stop_window_check(Toolkit& tk) {
    tk.screen.print_line("");
    tk.screen.print_line(kWindowCheckLine);
    while (!read_key(tk).is(keys::kEnter)) {
    }
    throw FatalStop({"", std::string(kWindowCheckLine)});
}

}  // namespace

void window_print(Toolkit& tk, int& win, int column, int row, std::string_view text,
                  Highlight highlight) {
    if (win == 0) win = tk.windows.level;
    const int inner_width = tk.windows.entry(win).width - 2;
    if (column > inner_width) stop_window_check(tk);

    const int room = inner_width - std::max(column, 1) + 1;
    const auto count = std::min(text.size(), static_cast<std::size_t>(room));
    window_locate(tk, win, column, row);
    if (highlight == Highlight::yes) tk.set_highlight_colors();
    tk.screen.print(text.substr(0, count));
    tk.set_normal_colors();
}

void message_box(Toolkit& tk, int& win, int& column, int& row, std::string_view text) {
    const int inner_width =
        std::max(static_cast<int>(text.size()), static_cast<int>(kPressAnyKey.size()));
    open_window(tk, win, column, row, inner_width, 3, SaveUnder::saved);
    column = 1;
    row = 1;
    window_print(tk, win, column, row, text);
    row = 3;
    window_print(tk, win, column, row, kPressAnyKey);
    read_key(tk);
    win = 0;
    close_window(tk, win);
}

void message_box(Toolkit& tk, int column, int row, std::string_view text) {
    int win = 0;
    message_box(tk, win, column, row, text);
}

Key read_key(Toolkit& tk) {
    std::string key_text;
    do {
        key_text = tk.keyboard.wait_key();
    } while (key_text.empty());
    return Key::from_text(key_text);
}

}  // namespace miv
