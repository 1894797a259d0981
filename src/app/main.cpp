// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "miv_version.h"
#include "platform/files/miv_folder.h"
#include "platform/shell/command_processor.h"
#include "platform/shell/command_tail.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"
#include "shell/working_folder.h"

namespace {

std::string usage() {
    return std::string("usage: miv [/N]\n  MIV ") + miv::version::kProgram +
           ", the unit conversion calculator for the 80 x 25 text screen.\n"
           "  /N   start without the banner screen\n"
           "  MIV reads its tables (*.dat with their .ndx), miv.txt and miv.ban in one\n"
           "  folder and writes miv.cfg and mem.tmp there: the folder it is started in when\n"
           "  that holds miv.cfg or a table; else, for an installed MIV, the user's MIV\n"
           "  folder ($MIV_HOME, else $XDG_DATA_HOME/miv, else ~/.local/share/miv), made on\n"
           "  the first start with the shipped files.\n";
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

miv::WorkingFolder working_folder() {
    miv::FolderEnvironment environment{variable("MIV_HOME"), variable("XDG_DATA_HOME"),
                                       variable("HOME")};
    return miv::choose_working_folder(miv::holds_miv_files("."),
                                      miv::shipped_folder(MIV_SHIPPED_FROM_PROGRAM), environment);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tail = miv::command_tail(argc, argv);
    if (miv::asks_for_version(tail)) {
        std::printf("miv %s\n", miv::version::kProgram);
        return 0;
    }
    const miv::WorkingFolder folder = working_folder();
    if (miv::asks_for_help(tail)) {
        std::fputs(usage().c_str(), stdout);
        std::fputs(miv::describe_working_folder(folder).c_str(), stdout);
        return 0;
    }
    if (std::string error = miv::enter_working_folder(folder); !error.empty()) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        return 1;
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
