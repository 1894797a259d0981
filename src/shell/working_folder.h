// Where MIV works. As ever, in the folder it is started in when that holds its files. An
// installed MIV started anywhere else works in the user's own MIV folder, made on first use with
// the shipped files; the program in its build tree keeps to the current folder everywhere.
#pragma once

#include <filesystem>
#include <string>

namespace miv {

// The variables that name the user's MIV folder, as found (empty when unset).
struct FolderEnvironment {
    std::string miv_home;       // MIV_HOME
    std::string xdg_data_home;  // XDG_DATA_HOME
    std::string home;           // HOME
};

enum class FolderReason {
    current_holds_files,  // miv.cfg or a table is here
    not_installed,        // no shipped files beside the program
    no_home,              // installed, but MIV_HOME, XDG_DATA_HOME and HOME are all unset
    miv_home,             // $MIV_HOME
    xdg_data_home,        // $XDG_DATA_HOME/miv
    home,                 // ~/.local/share/miv
};

struct WorkingFolder {
    FolderReason reason = FolderReason::current_holds_files;
    std::filesystem::path folder;   // empty: the current folder
    std::filesystem::path shipped;  // the installed shipped files; empty when there are none
};

// shipped is the installed folder of shipped files, or empty. XDG_DATA_HOME counts only as an
// absolute path, as the XDG rules say.
WorkingFolder choose_working_folder(bool current_holds_files, const std::filesystem::path& shipped,
                                    const FolderEnvironment& environment);

// For --help: the folder MIV will work in and why, in lines of at most 80 columns.
std::string describe_working_folder(const WorkingFolder& choice);

// Makes the chosen folder the current one, first creating it and copying the shipped files in
// when it holds no MIV files yet. Returns an error text, empty on success.
std::string enter_working_folder(const WorkingFolder& choice);

}  // namespace miv
