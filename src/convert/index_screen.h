// INDEX: the letter bar of the current data file, the conversion list of the letter picked, and
// the conversion screen (with the calculator in turn) for the conversion picked.
#pragma once

#include "convert/mode_loop.h"

namespace miv {

inline constexpr std::string_view kNoInformation = "No Information Available";

// Returns when the user leaves with Esc on the letter bar or in the list, or at once when the
// data file is missing (after saying so).
void index_screen(ConvertContext& context);

}  // namespace miv
