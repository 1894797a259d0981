// A paged list of text records inside an open window: arrows move the selection, PgUp and PgDn
// page, Enter chooses. Its pick mode lets the user mark a number anywhere in the window and
// hand it to a store (the memory cells live above the toolkit, so the store comes from outside).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kCannotStore = "Cannot Store a Non Numeric";

// Keeps a number picked off the screen; called inside a saving window that shows
// "Store Memory: " and the picked text. It may read keys and open and close windows.
using NumberStore = std::function<void(Toolkit& tk, double value)>;

// The in/out arguments of one call. mode holds option words: "exit on non arrow keyin",
// "sel off", "pick", "disable left/right arrows"; it is emptied on return.
struct ListState {
    int page = 1;  // shown first; the page the list was left on
    std::string mode;
    std::string start;   // beginning with "yes": start on start_line of page; becomes "no"
    int start_line = 1;  // the line the list was left on
    std::string frame;   // "yes" with start: redraw the window's frame first; becomes "no"
    int selection = 0;   // the chosen record, 0 after Esc, Left or Right
};

// Runs the list over items (records 1..items.size()) in window win (a real number). The footer
// captions take the three rows below the window. tk.key_cell receives "" for Enter,
// "ascii.escape" for Esc, or the key text of the key that ended the list. An empty list shows
// an empty window that Esc (or an ending key) leaves with selection 0.
void list_window(Toolkit& tk, int win, std::span<const std::string> items, ListState& state,
                 const NumberStore& store = {});

}  // namespace miv
