/*
 * Prints clipped text into windows and builds the one-key message box on top of that. Keys are
 * read through read_key here too.
 */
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

void window_print(Toolkit& tk, const Window& win, int column, int row, std::string_view text,
                  Highlight highlight) {
    const int inner_width = tk.windows.entry(win.number()).width - 2;
    if (column > inner_width) stop_window_check(tk);

    // The check above keeps this from going negative before the cast. With an inner width of 56,
    // column 2 leaves 55 characters; a column below 1 is counted as 1.
    const int room = inner_width - std::max(column, 1) + 1;
    const auto count = std::min(text.size(), static_cast<std::size_t>(room));
    window_locate(tk, win, At{column, row});
    if (highlight == Highlight::yes) tk.set_highlight_colors();
    tk.screen.print(text.substr(0, count));
    tk.set_normal_colors();
}

void message_box(Toolkit& tk, int column, int row, std::string_view text) {
    // Wide enough for the longer line: a 13-character text still gets 15 columns for the key
    // prompt.
    const int inner_width =
        std::max(static_cast<int>(text.size()), static_cast<int>(kPressAnyKey.size()));
    const Window box = open_window(tk, At{column, row}, Size{inner_width, 3}, SaveUnder::saved);
    window_print(tk, box, 1, 1, text);
    window_print(tk, box, 1, 3, kPressAnyKey);
    // The box goes when the guard leaves scope, so waiting here keeps it visible until a key
    // arrives.
    read_key(tk);
}

Key read_key(Toolkit& tk) {
    return tk.keyboard.wait_key();
}

}  // namespace miv
