// Where MIV works: the MIV folder, which holds the user's settings (miv.cfg), memory cells
// (mem.tmp), lists and own tables, and is the only folder MIV writes in. It is the current
// folder when that already holds miv.cfg or the user asks for it (--here, MIV_HOME=.); else
// $MIV_HOME; else, for an installed MIV, its own folder in the user's data folder. An installed
// MIV reads the shipped tables, reference text and banner in place, read-only, for each name the
// MIV folder does not hold itself. The program in its build tree keeps to the current folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace miv {

// The variables that name the user's MIV folder, as found (empty when unset).
struct FolderEnvironment {
    std::string miv_home;       // MIV_HOME
    std::string xdg_data_home;  // XDG_DATA_HOME
    std::string home;           // HOME
};

// What the choice rests on, found by the caller.
struct FolderFacts {
    bool here = false;               // --here
    bool current_holds_cfg = false;  // miv.cfg is in the current folder
    std::filesystem::path shipped;   // the installed shipped files; empty when there are none
    FolderEnvironment environment;
};

enum class FolderReason {
    here,               // --here
    current_holds_cfg,  // the current folder already holds miv.cfg
    miv_home,           // $MIV_HOME
    not_installed,      // no shipped files beside the program: the current folder
    xdg_data_home,      // $XDG_DATA_HOME/miv
    home,               // ~/.local/share/miv
    // No folder to work in: MIV says why and ends.
    miv_home_missing,  // MIV_HOME names no existing folder (exit status 2)
    no_data_home,      // the user's data folder does not exist, or HOME is unset
};

struct WorkingFolder {
    FolderReason reason = FolderReason::not_installed;
    std::filesystem::path folder;   // empty: the current folder
    std::filesystem::path shipped;  // the installed shipped files; empty when there are none
    std::string error;              // for the two reasons that give no folder
    // The user's data folder and those above it up to HOME that do not exist yet, outermost
    // first: made (mode 0700) before MIV's own folder in it.
    std::vector<std::filesystem::path> data_folders_to_make;
};

// XDG_DATA_HOME counts only as an absolute path, as the XDG rules say. MIV_HOME may be relative
// to the current folder; it must name a folder that exists. A missing data folder is to be made,
// as the XDG rules say: $XDG_DATA_HOME itself (never its parent), or ~/.local/share and
// ~/.local (never HOME).
WorkingFolder choose_working_folder(const FolderFacts& facts);

// The choice for this start: the facts read from the environment, the current folder and the
// program's own place. here is the --here option.
WorkingFolder find_working_folder(bool here);

// The exit status for a choice that gives no folder (2 for a wrong MIV_HOME), else 0.
int folder_exit_status(const WorkingFolder& choice);

// For --help: the folder MIV works in and why, in lines of at most 80 columns.
std::string describe_working_folder(const WorkingFolder& choice);

// Makes the chosen folder the current one, creating only the data folders the choice names and
// MIV's own folder in the user's data folder; drops there the unchanged copies of shipped files
// that an earlier MIV seeded. Returns an error text, empty on success.
std::string enter_working_folder(const WorkingFolder& choice);

// The MIV folder as messages name it, "~/.local/share/miv": call after entering it.
std::string working_folder_for_people();

}  // namespace miv
