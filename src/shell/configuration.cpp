#include "shell/configuration.h"

#include "screen/window_text.h"
#include "shell/configuration_file.h"

namespace miv {

void apply_colors(Toolkit& tk, const Settings& settings) {
    tk.normal = Colors{settings.text_color, settings.background_color};
    tk.set_normal_colors();
}

void read_configuration(Toolkit& tk, Settings& settings) {
    load_configuration(settings);
    apply_colors(tk, settings);
    tk.screen.clear();
}

bool save_configuration(Toolkit& tk, Settings& settings) {
    const bool saved = save_configuration_changes(settings);
    message_box(tk, 33, 19, saved ? kOptionsSaved : kOptionsNotSaved);
    return saved;
}

}  // namespace miv
