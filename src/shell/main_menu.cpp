#include "shell/main_menu.h"

#include <array>
#include <string>
#include <vector>

#include "convert/index_screen.h"
#include "convert/install_files.h"
#include "platform/files/dos_files.h"
#include "platform/files/miv_folder.h"
#include "platform/text/letter_case.h"
#include "reference/reference_viewer.h"
#include "screen/bar_menu.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"
#include "shell/calculator_entry.h"
#include "shell/options_menu.h"
#include "units/unit_model.h"

namespace miv {
namespace {

// Each item's screen is entered here; the main screen is rebuilt after every one.
void run_index(Application& app) {
    close_all_windows(app.tk);
    ConvertContext context(app.tk, app.settings.display, app.memory);
    // A table the MIV folder lacks is read from the shipped ones, with the shipped index, which
    // is never rewritten: AUTO INDEX repairs the user's own tables only.
    context.shipped = app.files.shipped;
    choose_table(context, app.files.data_file);
    context.data_folder = app.files.folder_shown;
    context.unit_model_file = locate_file(app.files.shipped, kUnitModelFile).path;
    context.auto_index = app.settings.auto_index;
    context.decimal_comma = app.decimal_comma;
    context.program_version = app.versions.program;
    context.calculator = [&app](const DecimalNumber& start) {
        app.calculator_start = start;
        return visit_calculator(app) == CalculatorExit::conversion ? ScreenMode::conversion
                                                                   : ScreenMode::none;
    };
    // A search that opened another table's conversion made it current, as FILES does.
    if (auto table = index_screen(context)) {
        set_data_file_names(app.files, app.settings.data_file_base, *table);
    }
    close_all_windows(app.tk);
}

void run_files(Application& app) {
    // When install_files gives no choice, the names in app.files stay as they were and only the
    // windows are closed.
    if (auto chosen = install_files(app.tk, app.files.directory_list, app.files.shipped)) {
        set_data_file_names(app.files, app.settings.data_file_base, *chosen);
    }
    close_all_windows(app.tk);
}

void run_refer(Application& app) {
    close_all_windows(app.tk);
    const FileLocation text = locate_file(app.files.shipped, app.files.reference_text);
    show_reference(app.tk, app.memory, app.settings.display,
                   ReferenceNames{text.path, beside(text, app.files.reference_index).path,
                                  app.files.folder_shown});
}

void run_options(Application& app) {
    options_menu(app);
    close_all_windows(app.tk);
}

void run_molk(Application& app) {
    close_all_windows(app.tk);
    app.tk.screen.clear();
    visit_calculator(app);  // U leaves as Esc does: back to the main menu
}

void run_plax(Application& app) {
    close_all_windows(app.tk);
    const Machine& m = app.machine;
    // An unset plax_installed counts as not installed; testing it first keeps an empty function
    // from being called.
    const bool installed = m.plax_installed && m.plax_installed();
    if (installed && m.start_plax) {
        save_memory_on_exit(app);  // PLAX replaces the process: nothing after it runs
        m.start_plax();            // returns only when PLAX could not start
    }
    // Reached in two cases: PLAX is not installed, or it was started and the start came back. Both
    // show the same screen.
    show_plax_not_installed(app);
    close_all_windows(app.tk);
}

void run_system(Application& app) {
    close_all_windows(app.tk);
    app.tk.screen.set_colors(Colors{7, 0});
    app.tk.screen.clear();
    app.tk.screen.print_line("type EXIT to return");
    app.tk.screen.print_line("");
    if (app.machine.run_command_shell) app.machine.run_command_shell();
    app.tk.set_normal_colors();
}

struct MenuEntry {
    const char* text;
    char letter;  // 0: chosen by Enter only
    MenuItem item;
    void (*run)(Application&);  // nothing for EXIT, which ends the loop
};

// A row's place counts: the bar reports selections from 1, so row 0 is selection 1. Adding or
// moving a row needs no change elsewhere as long as each MenuItem appears once.
constexpr std::array<MenuEntry, 8> kMenu{{
    {"INDEX", 'I', MenuItem::index, run_index},
    {"FILES", 'F', MenuItem::files, run_files},
    {"REFER", 'R', MenuItem::refer, run_refer},
    {"OPTIONS", 'O', MenuItem::options, run_options},
    {"MOLK", 'M', MenuItem::molk, run_molk},
    {"PLAX", 'P', MenuItem::plax, run_plax},
    {"SYSTEM", 0, MenuItem::system, run_system},
    {"EXIT", 'E', MenuItem::exit, nullptr},
}};

}  // namespace

// The letter is compared only with the item the bar stands on, not looked up in the whole table.
// Selection 3 with Enter or R gives REFER, while selection 3 with M gives none. The range test
// comes first because selection 0 would otherwise become index -1, a huge number once cast.
MenuItem chosen_item(int selection, const KeyResult& key) {
    if (selection < 1 || selection > static_cast<int>(kMenu.size())) return MenuItem::none;
    const MenuEntry& entry = kMenu[static_cast<std::size_t>(selection - 1)];
    if (key == KeyResult::enter()) return entry.item;
    if (entry.letter != 0 && key == KeyResult::plain(entry.letter)) return entry.item;
    return MenuItem::none;
}

MainScreen draw_main_screen(Application& app) {
    Toolkit& tk = app.tk;
    tk.screen.clear();
    MainScreen home;
    // Never blanked: the boxes stay standing until the screen is cleared.
    home.name_box = open_window(tk, At{1, 1}, Size{9, 1});
    window_print(tk, home.name_box, 1, 1, " MIV " + app.versions.program);
    home.file_box = open_window(tk, At{70, 1}, Size{9, 1});
    window_print(tk, home.file_box, 2, 1, text::upper(app.settings.data_file_base));
    home.bar = open_window(tk, At{12, 1}, Size{56, 1}, SaveUnder::none, Clear::yes);
    return home;
}

void show_plax_not_installed(Application& app) {
    Toolkit& tk = app.tk;
    const Window win = open_window(tk, At{12, 4}, Size{56, 13}, SaveUnder::erasable);
    const std::array<std::pair<int, const char*>, 9> lines{{
        {1, "PLAX has not been installed."},
        {3, "PLAX, the geometry companion of MIV, is a separate"},
        {4, "program and must be installed in this folder."},
        {6, "For a copy of PLAX or for help, please contact:"},
        {7, "    MIV Software Support"},
        {8, "    e-mail: support@miv.example"},
        {9, "    web:    https://miv.example/plax"},
        {11, "Please see the file READ.ME for further information."},
        {13, "..press any key to continue"},
    }};
    for (const auto& [row, text] : lines) window_print(tk, win, 2, row, text);
    read_key(tk);
}

void run_main_menu(Application& app) {
    Toolkit& tk = app.tk;
    std::vector<std::string> items;
    for (const MenuEntry& entry : kMenu) items.emplace_back(entry.text);
    for (;;) {
        // Drawn anew on each pass because the handlers close all windows; a bar window kept from
        // the pass before would no longer be open.
        const MainScreen home = draw_main_screen(app);

        MenuItem item = MenuItem::none;
        BarOptions options{.spacing = 1, .pad = 1};
        // Stays on the same bar until something is chosen, carrying mode and selection from one
        // call to the next; the boxes are not redrawn in between.
        while (item == MenuItem::none) {
            const BarChoice choice = bar_menu(tk, home.bar, items, options);
            item = chosen_item(choice.selection, choice.key);
            // After Esc the bar starts over on INDEX; after a letter that chose nothing it
            // stays on the item the letter reached.
            options.mode = choice.selection == 0 ? BarMode::draw : BarMode::resume;
            options.selection = choice.selection;
        }

        if (item == MenuItem::exit) {
            close_all_windows(tk);
            return;
        }
        // Item values are unique in the table, so one handler runs per pass. The null handler of
        // EXIT is not reached, as that item has returned above.
        for (const MenuEntry& entry : kMenu) {
            if (entry.item == item) entry.run(app);
        }
    }
}

}  // namespace miv
