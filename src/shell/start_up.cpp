#include "shell/start_up.h"

#include "numbers/memory_cells.h"
#include "screen/window_text.h"
#include "shell/banner.h"
#include "shell/configuration.h"
#include "shell/main_menu.h"

namespace miv {

bool banner_suppressed(std::string_view command_tail) {
    return command_tail == "/N" || command_tail == "/n";
}

void start_up(Application& app) {
    // Versions, the empty window stack, and no result yet.
    app.versions = Versions{};
    app.tk.windows = WindowStack{};
    app.calculator_start = DecimalNumber{};

    // The settings, and the screen cleared in their colors.
    read_configuration(app.tk, app.settings);

    // Both would keep their own cells and settings; saving merges them, but the user should
    // know that two are at work.
    app.presence.emplace();
    if (app.presence->another_was_there()) message_box(app.tk, 21, 11, kAnotherMiv);

    if (!banner_suppressed(app.command_tail)) show_banner(app.tk, app.files.shipped);

    set_data_file_names(app.files, app.settings.data_file_base, app.settings.startup_data_file);

    clear_memory_cells(app.memory);
    load_memory_cells(app.memory);
    app.memory_loaded = true;
}

void shut_down(Application& app) {
    save_memory_on_exit(app);
    app.tk.screen.set_colors(Colors{7, 0});
    app.tk.screen.clear();
}

void run_miv(Application& app) {
    start_up(app);
    run_main_menu(app);
    shut_down(app);
}

}  // namespace miv
