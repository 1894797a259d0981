// The search of INDEX: "/" on the letter bar turns the bar into a search field, and the list
// below narrows, key by key, to the conversions of every table of the MIV folder (and the
// shipped ones) that hold what was typed.
#pragma once

#include <functional>
#include <string>

#include "convert/letter_groups.h"
#include "convert/mode_loop.h"
#include "screen/window_stack.h"

namespace miv {

// The key on the letter bar that starts a search.
inline constexpr char kSearchKey = '/';
// Typed text longer than this rings the bell: the field shares the bar with the count.
inline constexpr std::size_t kSearchTextLength = 30;

// A table the search found conversions in, as INDEX opens it.
struct SearchTable {
    std::string name;        // its file name as FILES names it; empty: the table INDEX opened
    std::string data_file;   // as opened
    std::string data_index;  // beside it
    std::string base;        // shown upper-cased in the file box, and in a hit's category column
};

// Makes a table the current one (its files opened, the file box drawn); false when it cannot
// be opened, which it has said.
using MakeCurrent = std::function<bool(const SearchTable& table)>;

// Runs the search in the letter bar's window until Esc, over the table open in files and the
// other tables beside it; the caller draws the bar again afterwards. A hit from another table
// shows that table's name in the category column, and opening it makes that table current
// first. Enter on a match runs the conversion screen (and the calculator in turn) for it, and
// comes back to the same line. A table without its index, or edited since mivdat ran, is left
// out: it could not be opened.
void search_conversions(ConvertContext& context, DataFiles& files, const Window& bar,
                        const MakeCurrent& make_current);

}  // namespace miv
