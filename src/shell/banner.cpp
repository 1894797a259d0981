#include "shell/banner.h"

#include <string>

#include "platform/dos_files.h"
#include "screen/window_text.h"

namespace miv {

void show_banner(Toolkit& tk) {
    const auto lines = dos::read_lines(kBannerFile);
    if (!lines) return;
    tk.set_normal_colors();
    tk.screen.locate(1, 1);
    for (const auto& line : *lines) tk.screen.print(line);
    int code = 0;
    std::string kind;
    read_key(tk, tk.key_cell, code, kind);
}

}  // namespace miv
