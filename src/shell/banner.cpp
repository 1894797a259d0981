#include "shell/banner.h"

#include <string>

#include "platform/files/dos_files.h"
#include "platform/files/miv_folder.h"
#include "screen/window_text.h"

namespace miv {

void show_banner(Toolkit& tk, const std::filesystem::path& shipped) {
    const auto lines = dos::read_lines(locate_file(shipped, kBannerFile).path);
    if (!lines) return;
    tk.set_normal_colors();
    tk.screen.locate(1, 1);
    for (const auto& line : *lines) tk.screen.print(line);
    tk.key_cell = KeyResult::of(read_key(tk));
}

}  // namespace miv
