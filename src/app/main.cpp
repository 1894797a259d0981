// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/command_processor.h"
#include "platform/command_tail.h"
#include "platform/screen_model.h"
#include "platform/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"

namespace {

constexpr const char* kUsage =
    "usage: miv [/N]\n"
    "  MIV 1.4, the unit conversion calculator for the 80 x 25 text screen.\n"
    "  /N   start without the banner screen\n"
    "  Run it in a folder that holds the conversion tables (*.dat with their .ndx), miv.txt\n"
    "  and miv.ban; miv.cfg and mem.tmp are written there.\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string tail = miv::command_tail(argc, argv);
    if (miv::asks_for_help(tail)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (miv::asks_for_version(tail)) {
        std::fputs("miv 1.4\n", stdout);
        return 0;
    }
    std::setlocale(LC_ALL, "");

    miv::ScreenModel screen;
    std::optional<miv::Terminal> terminal;
    try {
        terminal.emplace(screen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "miv: %s\n", error.what());
        return 1;
    }
    miv::Terminal& term = *terminal;
    miv::Application app(screen, term);
    app.command_tail = tail;
    app.machine.run_command_shell = [&term] { miv::run_command_shell(term); };
    app.machine.plax_installed = [] { return miv::plax_installed(); };
    app.machine.start_plax = [&term] { return miv::start_plax(term); };
    return miv::run_to_the_end(term, app, [](miv::Application& a) { miv::run_miv(a); });
}
