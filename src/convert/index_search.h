// The search of INDEX: "/" on the letter bar turns the bar into a search field, and the list
// below narrows, key by key, to the conversions of the whole table that hold what was typed.
#pragma once

#include "convert/letter_groups.h"
#include "convert/mode_loop.h"
#include "screen/window_stack.h"

namespace miv {

// The key on the letter bar that starts a search.
inline constexpr char kSearchKey = '/';
// Typed text longer than this rings the bell: the field shares the bar with the count.
inline constexpr std::size_t kSearchTextLength = 30;

// Runs the search in the letter bar's window over the open table of groups until Esc; the
// caller draws the bar again afterwards. Enter on a match runs the conversion screen (and the
// calculator in turn) for it, and comes back to the same line.
void search_conversions(ConvertContext& context, LetterGroups& groups, const Window& bar);

}  // namespace miv
