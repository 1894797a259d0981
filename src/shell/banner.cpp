/*
 * Reads the whole banner file before touching the screen, so a failed read returns no key and
 * leaves colors and cursor as they were.
 */
#include "shell/banner.h"

#include <string>

#include "platform/files/dos_files.h"
#include "platform/files/miv_folder.h"
#include "screen/window_text.h"

namespace miv {

std::optional<Key> show_banner(Toolkit& tk, const std::filesystem::path& shipped) {
    const auto lines = dos::read_lines(locate_file(shipped, kBannerFile).path);
    if (!lines) return std::nullopt;
    tk.set_normal_colors();
    tk.screen.locate(1, 1);
    for (const auto& line : *lines) tk.screen.print(line);
    return read_key(tk);
}

}  // namespace miv
