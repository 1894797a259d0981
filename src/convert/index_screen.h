// INDEX: the letter bar of the current data file, the conversion list of the letter picked, and
// the conversion screen (with the calculator in turn) for the conversion picked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/mode_loop.h"

namespace miv {

inline constexpr std::string_view kNoInformation = "No Information Available";

// Points context at a table by its file name ("metric1.dat"): the MIV folder's own (found in
// any letter case), else the shipped one of that name; its index beside it; its base name.
void choose_table(ConvertContext& context, std::string_view data_file);

// AUTO INDEX may rewrite the index of the context's table: a table of the MIV folder itself,
// named without a folder. A shipped table, or one a configuration names elsewhere
// (/srv/kitchen.dat), is read-only.
bool index_writable(const ConvertContext& context);

// Returns when the user leaves with Esc on the letter bar or in the list, or at once when the
// data file is missing (after saying so). Returns the file name of the table that a search made
// the current one ("kitchen.dat"), as FILES would; nothing when the table stayed the same.
std::optional<std::string> index_screen(ConvertContext& context);

}  // namespace miv
