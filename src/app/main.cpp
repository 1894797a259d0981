// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "numbers/memory_cells.h"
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

// Said on the normal terminal, after the full screen is gone, so it cannot pass unseen.
void report_unsaved_memory(const std::optional<miv::Application>& app) {
    if (!app || !app->memory_unsaved) return;
    std::fputs(std::string(miv::kMemoryNotSaved).c_str(), stdout);
    std::fputc('\n', stdout);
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
    std::optional<miv::Application> app;
    // Every way out keeps the memory cells and gives the terminal back before anything is
    // printed on it.
    const auto restore = [&terminal, &app] {
        if (app) miv::save_memory_on_exit(*app);
        if (terminal) terminal->restore();
    };
    try {
        miv::Terminal& term = terminal.emplace(screen);
        app.emplace(screen, term);
        app->command_tail = tail;
        app->machine.run_command_shell = [&term] { miv::run_command_shell(term); };
        app->machine.plax_installed = [] { return miv::plax_installed(); };
        app->machine.start_plax = [&term] { return miv::start_plax(term); };
        miv::run_miv(*app);
    } catch (const miv::FatalStop& stop) {
        restore();
        print_stop_lines(stop);
        report_unsaved_memory(app);
        return 1;
    } catch (const miv::TerminationRequested& request) {
        restore();
        report_unsaved_memory(app);
        return 128 + request.signal_number;
    } catch (const std::exception& error) {
        restore();
        std::fprintf(stderr, "miv: %s\n", error.what());
        report_unsaved_memory(app);
        return 1;
    }
    if (terminal) terminal->restore();  // shut-down has saved the cells already
    report_unsaved_memory(app);
    return 0;
}
