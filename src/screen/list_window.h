// A paged list of text records inside an open window: arrows move the selection, PgUp and PgDn
// page, Enter chooses. Its pick mode lets the user mark a number anywhere in the window and
// hand it to a store (the memory cells live above the toolkit, so the store comes from outside).
//
//   const ListMode mode{.left_right_disabled = true};
//   const ListChoice choice = list_window(tk, box, records, {.mode = mode});
//   if (choice.selection == 0) ...  // Esc, Left/Right or an ending letter: see choice.key
//   list_window(tk, box, records, choice.back_here(mode));  // again where the list was left
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/toolkit.h"
#include "screen/window_stack.h"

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
    // Any typed character (codes 32-126) and Backspace end the list, for a field that narrows it.
    bool exit_on_typing = false;
    bool operator==(const ListMode&) const = default;
};

// Where one call starts.
struct ListOptions {
    ListMode mode{};
    int page = 1;        // the page shown first
    bool start = false;  // start on start_line of page instead of its first line
    int start_line = 1;
    bool frame = false;  // with start: draw the window's frame again first
};

// How one call ended.
struct ListChoice {
    int selection = 0;  // the chosen record, 0 after Esc, Left or Right
    // KeyResult::enter(), KeyResult::escape(), or the plain or extended key that ended the list.
    KeyResult key{};
    int page = 1;  // the page and line the list was left on
    int line = 1;

    // The options that start a list again on the page and line this one was left on.
    ListOptions back_here(ListMode mode, bool frame = false) const {
        return ListOptions{mode, page, true, line, frame};
    }
};

// Runs the list over items (records 1..items.size()) in the window. The footer captions take
// the three rows below the window. An empty list shows an empty window that Esc (or an ending
// key) leaves with selection 0.
ListChoice list_window(Toolkit& tk, const Window& win, std::span<const std::string> items,
                       const ListOptions& options = {}, const NumberStore& store = {});

}  // namespace miv
