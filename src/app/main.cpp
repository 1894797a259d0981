// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/shell/command_processor.h"
#include "platform/shell/command_tail.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"
#include "shell/working_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: miv [--here] [/N]\n"
    "  MIV 1.4, the unit conversion calculator for the 80 x 25 text screen.\n"
    "  /N       start without the banner screen\n"
    "  --here   work in the current folder\n"
    "  MIV writes miv.cfg, mem.tmp and dir.tmp in one folder, the MIV folder, and\n"
    "  nowhere else; it reads its tables (*.dat with their .ndx), miv.txt and\n"
    "  miv.ban there. The MIV folder is the current folder when it holds miv.cfg or\n"
    "  with --here; else $MIV_HOME (an existing folder); else, for an installed MIV,\n"
    "  $XDG_DATA_HOME/miv or ~/.local/share/miv. An installed MIV reads the shipped\n"
    "  tables in place, read-only; a table of the same name in the MIV folder wins.\n";

// Until the command line has its own reader: --here as the first argument, the rest the tail.
bool take_here(int& argc, char**& argv) {
    if (argc < 2 || std::string(argv[1]) != "--here") return false;
    argv[1] = argv[0];
    --argc;
    ++argv;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool here = take_here(argc, argv);
    const std::string tail = miv::command_tail(argc, argv);
    if (miv::asks_for_version(tail)) {
        std::fputs("miv 1.4\n", stdout);
        return 0;
    }
    const miv::WorkingFolder folder = miv::find_working_folder(here);
    if (miv::asks_for_help(tail)) {
        std::fputs(kUsage, stdout);
        std::fputs(miv::describe_working_folder(folder).c_str(), stdout);
        return 0;
    }
    if (std::string error = miv::enter_working_folder(folder); !error.empty()) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        const int status = miv::folder_exit_status(folder);
        return status != 0 ? status : 1;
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
    app.files.shipped = folder.shipped;
    app.files.folder_shown = miv::working_folder_for_people();
    app.machine.run_command_shell = [&term] { miv::run_command_shell(term); };
    app.machine.plax_installed = [] { return miv::plax_installed(); };
    app.machine.start_plax = [&term] { return miv::start_plax(term); };
    return miv::run_to_the_end(term, app, [](miv::Application& a) { miv::run_miv(a); });
}
