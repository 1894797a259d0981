// Reading the configuration at start-up and saving it from the options menu, with the screen
// colors that follow from it.
#pragma once

#include <string_view>

#include "formats/settings.h"
#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kOptionsSaved = "Options saved";
inline constexpr std::string_view kOptionsNotSaved = "Options could not be saved";

// Normal colors = text color on background color (highlight is their swap), set at once.
void apply_colors(Toolkit& tk, const Settings& settings);

// Settings from miv.cfg (a missing file is replaced by the defaults, without a message), then
// the screen cleared in the normal colors. A file that is there but cannot be read (no
// permission, a folder) is said in a message box that waits for a key.
void read_configuration(Toolkit& tk, Settings& settings);

// Save Options: writes miv.cfg from the settings and says whether that worked, in a message box
// at column 33, row 19 that waits for a key. (A missing file is replaced without a word, by
// the reading.)
bool save_configuration(Toolkit& tk, Settings& settings);

}  // namespace miv
