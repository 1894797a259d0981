#include "shell/configuration.h"

#include <utility>

#include "platform/files/read_failure.h"
#include "screen/window_text.h"
#include "shell/configuration_file.h"

namespace miv {

void apply_colors(Toolkit& tk, const Settings& settings) {
    tk.normal = Colors{settings.text_color, settings.background_color};
    tk.set_normal_colors();
}

void read_configuration(Toolkit& tk, Settings& settings) {
    ConfigurationFile file = load_configuration();
    settings = std::move(file.settings);
    apply_colors(tk, settings);
    tk.screen.clear();
    // A file that is there but cannot be read is left as it is and the defaults stand for this
    // run; the user is told why rather than finding the settings gone without a word.
    if (file.read == ConfigurationRead::unreadable) {
        message_box(tk, 20, 10,
                    "Error > " + dos::cannot_read_text(kConfigurationFile, file.reason));
    }
}

bool save_configuration(Toolkit& tk, Settings& settings) {
    const bool saved = save_configuration_changes(settings);
    message_box(tk, 33, 19, saved ? kOptionsSaved : kOptionsNotSaved);
    return saved;
}

}  // namespace miv
