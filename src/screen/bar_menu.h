// A row of items across the first inner row of a window, picked with Left/Right and Enter or by
// an item's first letter.
//
//   const BarChoice choice = bar_menu(tk, bar, items, {.spacing = 1, .pad = 1});
//   if (choice.key == KeyResult::escape()) ...     // choice.selection is 0
//   if (choice.key.ending == Ending::plain) ...    // chosen by its letter, key.character
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/toolkit.h"
#include "screen/window_stack.h"

namespace miv {

enum class BarMode {
    draw,       // draw the items and start on item 1
    resume,     // draw the items and start on options.selection
    key_input,  // no drawing; start on options.selection and take options.key first
};

struct BarOptions {
    int spacing = 0;  // extra columns between items
    int pad = 0;      // columns of blank highlighted before and after the current item (0 or 1)
    BarMode mode = BarMode::draw;
    int selection = 1;  // the item to start on, with BarMode::resume and BarMode::key_input
    KeyResult key{};    // with BarMode::key_input: a plain key just typed elsewhere
    // Plain keys that end the bar as they are, without walking the items ("/" for a search).
    std::string_view ending_keys{};
};

struct BarChoice {
    int selection = 0;  // the chosen item (1..), 0 after Esc
    int column = 0;     // the inner column and row of the item the bar was left on
    int row = 0;
    // KeyResult::enter() after Enter, the matching letter in upper case as a plain ending, one
    // of the ending keys as typed, or KeyResult::escape().
    KeyResult key{};
};

// Runs the bar over items (at most 26) in the window. An empty bar is left as Esc would leave
// it.
BarChoice bar_menu(Toolkit& tk, const Window& win, std::span<const std::string> items,
                   const BarOptions& options = {});

}  // namespace miv
