// MIV: the unit conversion calculator.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "miv_version.h"
#include "numbers/typed_number.h"
#include "oneshot/model_resolver.h"
#include "oneshot/oneshot.h"
#include "oneshot/unit_catalog.h"
#include "platform/files/folder_lock.h"
#include "platform/files/input_lines.h"
#include "platform/files/standard_output.h"
#include "platform/line_editor/line_editor.h"
#include "platform/shell/command_processor.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal.h"
#include "platform/text/letter_case.h"
#include "shell/application.h"
#include "shell/configuration_file.h"
#include "shell/start_up.h"
#include "shell/way_out.h"
#include "shell/working_folder.h"

namespace {

// The prompt's earlier lines, kept as a shell keeps its own.
constexpr std::size_t kHistoryLines = 1000;

// The prompt's history file: in the MIV folder when there is one already (a folder that -c
// makes for it, or a folder that is no MIV folder, never holds one); else none.
std::filesystem::path history_file(const miv::WorkingFolder& folder) {
    if (!folder.error.empty() || folder.reason == miv::FolderReason::not_installed) return {};
    const std::filesystem::path place = folder.folder.empty() ? "." : folder.folder;
    std::error_code error;
    if (!std::filesystem::is_directory(place, error)) return {};
    // Only a plain file, or none yet: a FIFO or a device under the name would hold the prompt
    // before it shows, or feed it without end.
    std::filesystem::path file = place / "history";
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return {};
    return file;
}

// -c and --list: the tables of the MIV folder, when there is one, then the shipped ones;
// nothing is made, written or drawn.
int one_shot(const miv::CommandLine& command) {
    // Memory that runs out is said in one line, status 1, wherever it happens, even where no
    // exception could be made any more: there is no terminal to give back.
    std::set_new_handler([] {
        std::fputs("miv: out of memory\n", stderr);
        std::_Exit(1);
    });
    // A closed standard input is said before a table is opened and could take its number.
    const bool prompt =
        command.action == miv::CommandAction::prompt && miv::LineEditor::on_terminal();
    const bool reads_lines =
        (command.action == miv::CommandAction::convert && command.oneshot.value == "-") ||
        (command.action == miv::CommandAction::prompt && !prompt);
    if (reads_lines) {
        if (const auto reason = miv::InputLines::closed(0)) {
            std::fprintf(stderr, "miv: cannot read standard input: %s\n",
                         reason->message().c_str());
            return 1;
        }
    }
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
    std::string model_error;
    std::optional<miv::UnitModel> model = miv::load_unit_model(folders, model_error);
    // With the model, -c and the prompt convert with the user's own tables alone: the others
    // are only looked for, not read (--list and --table need them all).
    const bool whole_catalog =
        !model || command.action == miv::CommandAction::list || !command.oneshot.table.empty();
    const auto own_tables_only = [](const std::string& name) {
        return !miv::is_shipped_table(name);
    };
    miv::UnitCatalog catalog;
    if (std::string error = miv::load_catalog(
            folders, command.oneshot.table, catalog,
            whole_catalog ? std::function<bool(const std::string&)>()
                          : [](const std::string&) { return false; });
        !error.empty()) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        // Where to find tables helps only when none was found, not when one could not be read.
        if (command.oneshot.table.empty() && error.starts_with("no table")) {
            std::fputs(
                "miv: run it where the tables are (cd build/demo, after make run), with --here in "
                "a folder of tables, or install miv (sudo make install)\n",
                stderr);
        }
        return 1;
    }
    std::ios::sync_with_stdio(false);
    // The user's own tables (in the MIV folder, by a name not shipped) keep their pairs; every
    // other conversion is the unit model's, limited by --table to that table's units.
    miv::UnitCatalog own;
    if (folder.error.empty()) {
        miv::UnitCatalog found;
        (void)miv::load_catalog({folders.front()}, command.oneshot.table, found, own_tables_only);
        for (miv::Conversion& c : found.conversions) {
            if (!miv::is_shipped_table(c.table)) own.conversions.push_back(std::move(c));
        }
        own.symbols = std::move(found.symbols);
    }
    if (model && !command.oneshot.table.empty()) model = miv::model_of_tables(*model, catalog);
    const miv::CatalogResolver catalog_resolver(catalog);
    std::optional<miv::ModelResolver> model_resolver;
    if (model) model_resolver.emplace(*model, own, command.oneshot.fraction);
    const miv::UnitResolver& resolver =
        model_resolver ? static_cast<const miv::UnitResolver&>(*model_resolver) : catalog_resolver;
    if (command.action == miv::CommandAction::list) {
        if (!command.oneshot.words.empty() && model) {
            std::string words;
            for (const std::string& word : command.oneshot.words)
                words += (words.empty() ? "" : " ") + word;
            if (!miv::list_matching(catalog, *model, words, std::cout, std::cerr)) return 1;
        } else {
            miv::list_conversions(catalog, std::cout);
        }
        return miv::standard_output_reached(std::cout, "miv", std::cerr) ? 0 : 1;
    }
    const bool decimal_comma = miv::locale_decimal_point_is_comma();
    if (prompt) {
        if (const std::optional<std::string> why = miv::LineEditor::unavailable()) {
            std::fprintf(stderr, "miv: the convert> prompt cannot edit lines: %s\n", why->c_str());
            return 1;
        }
        const std::vector<std::string> words = resolver.unit_words();
        miv::LineEditor editor("convert> ", history_file(folder), kHistoryLines,
                               [&words](std::string_view before_cursor) {
                                   miv::UnitCompletion found =
                                       miv::complete_unit_word(before_cursor, words);
                                   return miv::Completion{found.start, std::move(found.words)};
                               });
        return miv::run_prompt(
            command.oneshot, resolver, decimal_comma, [&editor] { return editor.next(); },
            std::cout, std::cerr);
    }
    if (command.action == miv::CommandAction::prompt) {
        miv::InputLines lines(0, miv::kLongestLine);
        return miv::run_request_lines(command.oneshot, resolver, decimal_comma, lines, std::cout,
                                      std::cerr);
    }
    std::optional<miv::InputLines> lines;
    if (reads_lines) lines.emplace(0, miv::kLongestLine);
    return miv::run_conversion(command.oneshot, resolver, decimal_comma, lines ? &*lines : nullptr,
                               std::cout, std::cerr);
}

// --units [KIND]: the unit model beside the tables the MIV folder or the installed data hold.
int list_model_units(const miv::CommandLine& command) {
    const miv::WorkingFolder folder = miv::find_working_folder(command.here);
    std::vector<std::filesystem::path> folders;
    if (folder.error.empty())
        folders.push_back(folder.folder.empty() ? std::filesystem::path(".") : folder.folder);
    if (!folder.shipped.empty()) folders.push_back(folder.shipped);
    std::string error;
    const std::optional<miv::UnitModel> model = miv::load_unit_model(folders, error);
    if (!model) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        return 1;
    }
    std::ios::sync_with_stdio(false);
    // "all": every unit of every kind in one run, as the shells' completion reads them.
    const bool every_kind = miv::text::lower(command.units_kind) == "all";
    if (command.units_kind.empty()) {
        miv::list_kinds(*model, std::cout);
    } else if (!miv::list_units(*model, every_kind ? "" : command.units_kind, std::cout)) {
        std::fprintf(stderr, "miv: no unit is of the kind \"%s\"; miv --units lists the kinds\n",
                     command.units_kind.c_str());
        return 1;
    }
    return miv::standard_output_reached(std::cout, "miv", std::cerr) ? 0 : 1;
}

// The program's text on stdout (help, version), checked as every output is.
int print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return miv::standard_output_reached(std::cout, "miv", std::cerr) ? 0 : 1;
}

int run(int argc, char** argv) {
    // A write past the file size limit (ulimit -f) fails with EFBIG and is said as any failed
    // write is ("mem.tmp could not be written", "miv: cannot write: File too large"), instead
    // of ending miv where it stands, the cells unsaved and the terminal not given back.
    std::signal(SIGXFSZ, SIG_IGN);
    const miv::CommandLine command = miv::parse_command_line(argc, argv);
    switch (command.action) {
        case miv::CommandAction::version:
            return print(std::string("miv ") + miv::version::kProgram + "\n");
        case miv::CommandAction::usage_error:
            std::fprintf(stderr, "miv: %s\nTry 'miv --help'.\n", command.error.c_str());
            return 2;
        case miv::CommandAction::help:
            return print(miv::miv_usage() +
                         miv::describe_working_folder(miv::find_working_folder(command.here)));
        case miv::CommandAction::convert:
        case miv::CommandAction::prompt:
        case miv::CommandAction::list:
            return one_shot(command);
        case miv::CommandAction::units:
            return list_model_units(command);
        case miv::CommandAction::screens:
            break;
    }
    const miv::WorkingFolder folder = miv::find_working_folder(command.here);
    if (std::string error = miv::enter_working_folder(folder); !error.empty()) {
        std::fprintf(stderr, "miv: %s\n", error.c_str());
        const int status = miv::folder_exit_status(folder);
        return status != 0 ? status : 1;
    }
    // What saves of an MIV that was killed left: no other MIV at work here holds it.
    miv::remove_dead_save_files(
        {miv::kMemoryFile, miv::kConfigurationFile, miv::FileNames{}.directory_list});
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

}  // namespace

int main(int argc, char** argv) {
    // Memory that runs out is one line and a failure, wherever it happens; the terminal is
    // given back on the way out.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("miv: out of memory\n", stderr);
        return 1;
    }
}
