// A session that starts up as miv does (without the banner), then breaks the window check on
// purpose, ended the way miv ends its runs: shows the path of a fatal stop on a real terminal.
#include <clocale>

#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"

int main() {
    std::setlocale(LC_ALL, "");
    miv::ScreenModel screen;
    miv::Terminal terminal(screen);
    miv::Application app(screen, terminal);
    app.command_tail = "/N";
    return miv::run_to_the_end(terminal, app, [](miv::Application& a) {
        miv::start_up(a);
        const miv::Window win = miv::open_window(a.tk, miv::At{12, 4}, miv::Size{20, 3},
                                                 miv::SaveUnder::erasable, miv::Clear::yes);
        miv::window_print(a.tk, win, 1, 1, "probe window");
        miv::window_print(a.tk, win, 21, 2, "past the edge");
    });
}
