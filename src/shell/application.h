// The state MIV keeps for the whole run, composed in one object that start-up builds and every
// screen reaches by reference.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "formats/settings.h"
#include "miv_version.h"
#include "numbers/decimal_number.h"
#include "numbers/memory_cells.h"
#include "platform/files/folder_lock.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"
#include "screen/toolkit.h"

namespace miv {

struct Versions {
    std::string program = version::kProgram;
    std::string calculator = version::kCalculator;
};

// Names of the files MIV opens, all in the MIV folder (the current directory); an installed MIV
// reads a shipped file in its place when the MIV folder has none of that name. Their record
// layouts live with the formats that read them.
struct FileNames {
    // The base name (before the first ".") is the setting data_file_base, shown in the file
    // box and saved as the start-up data file.
    std::string data_file;       // the current data file, e.g. "metric1.dat"
    std::string data_extension;  // after its first "."
    std::string data_index;      // base name + ".ndx"
    std::string reference_text = "miv.txt";
    std::string reference_index = "miv.ndx";
    std::string directory_list = "dir.tmp";
    std::filesystem::path shipped;  // the installed shipped files, read-only; empty: none
    std::string folder_shown;       // the MIV folder as messages name it; empty: the current one
};

// What only the real machine can do. Headless runs leave these empty: no shell is started and
// PLAX counts as not installed.
struct Machine {
    std::function<void()> run_command_shell;  // the user's shell until it exits
    std::function<bool()> plax_installed;     // plax.cfg is present
    std::function<bool()> start_plax;         // replaces MIV; returns only when it could not
};

struct Application {
    Application(ScreenModel& screen, Keyboard& keyboard) : tk(screen, keyboard) {}

    Toolkit tk;
    Settings settings;
    Versions versions;
    FileNames files;
    Machine machine;
    std::string command_tail;  // as given, before any upper-casing
    // The locale writes its decimal point as a comma, as start-up found it: every comma typed in
    // a number field is the decimal point.
    bool decimal_comma = false;
    // The calculator's result between visits, with its decimal value, so that a result carried
    // over computes on as it was (a third times 3 is 1).
    DecimalNumber calculator_start;
    MemoryCells memory;
    bool memory_loaded = false;   // start-up has read mem.tmp: only then may it be replaced
    bool memory_unsaved = false;  // mem.tmp could not be written on the way out
    // From start-up on, this MIV counts as one at work in the folder.
    std::optional<FolderPresence> presence;
};

// Sets the current data file, its base name and the names derived from them; an empty start-up
// data file means kDefaultDataFile.
void set_data_file_names(FileNames& files, std::string& data_file_base,
                         std::string startup_data_file);

// Writes the memory cells to mem.tmp on any way out (EXIT, PLAX, fatal stops, signals); a
// failure is kept in memory_unsaved so main can say so once the terminal is restored.
void save_memory_on_exit(Application& app);

}  // namespace miv
