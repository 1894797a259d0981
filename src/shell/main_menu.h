// The home screen: name box, menu bar and file box across the top, and the dispatch of the
// eight items. The only loop at the top level; it returns when the user chooses EXIT.
#pragma once

#include "shell/application.h"

namespace miv {

enum class MenuItem { none, index, files, refer, options, molk, plax, system, exit };

// The item a bar result chooses: its number after Enter, or its letter. SYSTEM has no letter.
// Esc (selection 0) and a letter of no item choose none.
MenuItem chosen_item(int selection, const KeyResult& key);

// Clears the screen and opens the three boxes; the menu bar box is the topmost window.
void draw_main_screen(Application& app);

void run_main_menu(Application& app);

// The PLAX-not-installed screen: waits for a key, then blanks its window.
void show_plax_not_installed(Application& app);

}  // namespace miv
