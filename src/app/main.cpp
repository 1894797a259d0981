// MIV: the unit conversion calculator.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "miv_version.h"
#include "numbers/typed_number.h"
#include "oneshot/oneshot.h"
#include "oneshot/unit_catalog.h"
#include "platform/shell/command_processor.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/way_out.h"
#include "shell/working_folder.h"

namespace {

// -c and --list: the tables of the MIV folder, when there is one, then the shipped ones;
// nothing is made, written or drawn.
int one_shot(const miv::CommandLine& command) {
    const miv::WorkingFolder folder = miv::find_working_folder(command.here);
    std::vector<std::filesystem::path> folders;
    if (folder.error.empty()) {
        folders.push_back(folder.folder.empty() ? std::filesystem::path(".") : folder.folder);
    } else if (folder.reason == miv::FolderReason::miv_home_missing) {
        // A wrong MIV_HOME is the user's to mend; a user data folder not made yet only means
        // there are no tables of the user's own.
        std::fprintf(stderr, "miv: %s\n", folder.error.c_str());
        return miv::folder_exit_status(folder);
    }
    if (!folder.shipped.empty()) folders.push_back(folder.shipped);
    miv::UnitCatalog catalog;
    if (std::string error = miv::load_catalog(folders, command.oneshot.table, catalog);
        !error.empty()) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        return 1;
    }
    std::ios::sync_with_stdio(false);
    int status = 0;
    if (command.action == miv::CommandAction::list) {
        miv::list_conversions(catalog, std::cout);
    } else {
        status = miv::run_conversion(command.oneshot, catalog, miv::locale_decimal_point_is_comma(),
                                     std::cin, std::cout, std::cerr);
    }
    std::cout.flush();
    if (status == 0 && !std::cout) return 1;
    return status;
}

}  // namespace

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
        case miv::CommandAction::convert:
        case miv::CommandAction::list:
            return one_shot(command);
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
    app.decimal_comma = miv::locale_decimal_point_is_comma();
    app.files.shipped = folder.shipped;
    app.files.folder_shown = miv::working_folder_for_people();
    app.machine.run_command_shell = [&term] { miv::run_command_shell(term); };
    app.machine.plax_installed = [] { return miv::plax_installed(); };
    app.machine.start_plax = [&term] { return miv::start_plax(term); };
    return miv::run_to_the_end(term, app, [](miv::Application& a) { miv::run_miv(a); });
}
