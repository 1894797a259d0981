// The file-system side of the folder MIV works in: where the program lies, whether a folder is
// already an MIV folder, and the shipped files an installed MIV reads in place, read-only, for
// every name the MIV folder does not hold itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace miv {

// The folder of the running program; empty when the system cannot tell.
std::filesystem::path program_folder();

// The installed shipped files, at relative (from the program's folder, e.g. "../share/miv"):
// that folder when it holds a table, else empty (as for the program in its build tree).
std::filesystem::path shipped_folder(const std::filesystem::path& relative);

// The folder holds miv.cfg (any letter case): it is already an MIV folder.
bool holds_configuration(const std::filesystem::path& folder);
// The folder holds a table (*.dat, any letter case).
bool holds_tables(const std::filesystem::path& folder);

// Where MIV reads a file of the MIV folder (the current one) from.
struct FileLocation {
    // The name as given when the MIV folder has the file, or when nobody has it (so messages and
    // new files keep the plain name); else the shipped file's path.
    std::string path;
    bool shipped = false;  // read-only: never rewritten
};

// The MIV folder's own file (found in any letter case) wins over a shipped one of that name.
FileLocation locate_file(const std::filesystem::path& shipped, std::string_view name);
// A file that belongs with a located one (a table's index, the reference text's index): from
// the same folder, so a table is never read with another folder's index.
FileLocation beside(const FileLocation& located, std::string_view name);

// Removes from folder the copies that an earlier MIV seeded from the shipped files and that the
// user never changed: the files of folder that have a shipped file of the same name (any
// letter case) byte for byte. The files of one base name (a table and its index) go together or
// stay together, so a table rewritten by AUTO INDEX keeps its index. Returns the names removed.
std::vector<std::string> drop_seeded_copies(const std::filesystem::path& shipped,
                                            const std::filesystem::path& folder);

// Makes a folder that only its owner may use (mode 0700), as the XDG rules make a missing data
// folder; one already there is left as it is. The folder above it must exist.
std::error_code make_private_folder(const std::filesystem::path& folder);

// The folder as the user knows it: the home folder as "~".
std::string folder_for_people(const std::filesystem::path& folder, std::string_view home);

// "file missing: NAME .. put it in FOLDER" for a message box at column 20, never wider than the
// 59 columns it has there: the folder is shortened from the left (".../share/miv", or inside a
// last folder name too long for the room), and a name that leaves the folder no room at all is
// shortened from the left too. An empty folder names the current one.
std::string missing_file_text(std::string_view name, std::string_view folder);

}  // namespace miv
