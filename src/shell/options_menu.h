// OPTIONS: the settings changed in memory through a list of thirteen options, with the current
// state of each marked; only Save Options writes them to miv.cfg.
#pragma once

#include "shell/application.h"

namespace miv {

// Runs with the main menu's boxes still open and returns to the main menu, which rebuilds the
// screen (in new colors, after a color editor).
void options_menu(Application& app);

}  // namespace miv
