// The home screen: name box, menu bar and file box across the top, and the dispatch of the
// eight items. The only loop at the top level; it returns when the user chooses EXIT.
#pragma once

#include "screen/window_stack.h"
#include "shell/application.h"

namespace miv {

enum class MenuItem { none, index, files, refer, options, molk, plax, system, exit };

// The item a bar result chooses: its number after Enter, or its letter. SYSTEM has no letter.
// Esc (selection 0) and a letter of no item choose none.
MenuItem chosen_item(int selection, const KeyResult& key);

// The three boxes across the top; the menu bar box is the topmost window.
struct MainScreen {
    Window name_box;
    Window file_box;
    Window bar;
};

// Clears the screen and opens the three boxes. They stay open under the items' screens that
// draw over them (FILES, OPTIONS), until an item closes every window for a screen of its own.
MainScreen draw_main_screen(Application& app);

void run_main_menu(Application& app);

// The PLAX-not-installed screen: waits for a key, then blanks its window.
void show_plax_not_installed(Application& app);

}  // namespace miv
