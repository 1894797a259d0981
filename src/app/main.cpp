// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/command_processor.h"
#include "platform/command_tail.h"
#include "platform/cp437.h"
#include "platform/fatal_stop.h"
#include "platform/screen_model.h"
#include "platform/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"

namespace {

constexpr const char* kUsage =
    "usage: miv [/N]\n"
    "  MIV 1.4, the unit conversion calculator for the 80 x 25 text screen.\n"
    "  /N   start without the banner screen\n"
    "  Run it in a folder that holds the conversion tables (*.dat with their .ndx), miv.txt\n"
    "  and miv.ban; miv.cfg and mem.tmp are written there.\n";

// The lines of a fatal stop, after the terminal is back to normal, so they stay readable.
void print_stop_lines(const miv::FatalStop& stop) {
    for (const std::string& line : stop.lines()) {
        std::fputs(miv::cp437_to_utf8(line).c_str(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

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

    // Every way out gives the terminal back before anything is printed on it.
    try {
        miv::run_miv(app);
    } catch (const miv::FatalStop& stop) {
        term.restore();
        print_stop_lines(stop);
        return 1;
    } catch (const miv::TerminationRequested& request) {
        term.restore();
        return 128 + request.signal_number;
    } catch (const std::exception& error) {
        term.restore();
        std::fprintf(stderr, "miv: %s\n", error.what());
        return 1;
    }
    term.restore();
    return 0;
}
