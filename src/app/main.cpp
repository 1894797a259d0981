// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "miv_version.h"
#include "platform/shell/command_processor.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"
#include "shell/working_folder.h"

int main(int argc, char** argv) {
    const miv::CommandLine command = miv::parse_command_line(argc, argv);
    switch (command.action) {
        case miv::CommandAction::version:
            std::printf("miv %s\n", miv::version::kProgram);
            return 0;
        case miv::CommandAction::usage_error:
            std::fprintf(stderr, "miv: %s\n%s", command.error.c_str(), miv::miv_usage().c_str());
            return 2;
        case miv::CommandAction::help:
            std::fputs(miv::miv_usage().c_str(), stdout);
            std::fputs(miv::describe_working_folder(miv::find_working_folder(command.here)).c_str(),
                       stdout);
            return 0;
        case miv::CommandAction::screens:
            break;
    }
    const miv::WorkingFolder folder = miv::find_working_folder(command.here);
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
    app.command_tail = command.tail;
    app.files.shipped = folder.shipped;
    app.files.folder_shown = miv::working_folder_for_people();
    app.machine.run_command_shell = [&term] { miv::run_command_shell(term); };
    app.machine.plax_installed = [] { return miv::plax_installed(); };
    app.machine.start_plax = [&term] { return miv::start_plax(term); };
    return miv::run_to_the_end(term, app, [](miv::Application& a) { miv::run_miv(a); });
}
