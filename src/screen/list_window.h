// A paged list of text records inside an open window: arrows move the selection, PgUp and PgDn
// page, Enter chooses. Its pick mode lets the user mark a number anywhere in the window and
// hand it to a store (the memory cells live above the toolkit, so the store comes from outside).
//
//   ListState state;
//   state.mode.left_right_disabled = true;
//   list_window(tk, win, records, state);
//   if (state.selection == 0) ...  // Esc, Left/Right or an ending letter: see tk.key_cell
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

// The options of one call; all off by default.
struct ListMode {
    bool exit_on_letters = false;      // a letter key (codes 65-122) ends the list
    bool selection_off = false;        // the current record is not highlighted
    bool pick = false;                 // S starts marking a number to store
    bool left_right_disabled = false;  // Left and Right do not end the list
    bool operator==(const ListMode&) const = default;
};

// The in/out arguments of one call; mode is reset on return.
struct ListState {
    int page = 1;  // shown first; the page the list was left on
    ListMode mode;
    bool start = false;  // start on start_line of page; set back to false
    int start_line = 1;  // the line the list was left on
    bool frame = false;  // with start: redraw the window's frame first; set back to false
    int selection = 0;   // the chosen record, 0 after Esc, Left or Right
};

// Runs the list over items (records 1..items.size()) in window win (a real number). The footer
// captions take the three rows below the window. tk.key_cell receives KeyResult::enter(),
// KeyResult::escape(), or the plain or extended key that ended the list. An empty list shows an
// empty window that Esc (or an ending key) leaves with selection 0.
void list_window(Toolkit& tk, int win, std::span<const std::string> items, ListState& state,
                 const NumberStore& store = {});

}  // namespace miv
