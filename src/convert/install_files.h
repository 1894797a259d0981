// FILES: the data files of the MIV folder (and the shipped ones) in a list, from the directory list
// (dir.tmp), with "Install New Files" last to make the list again after files were copied in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kInstallNewFiles = "Install New Files";
inline constexpr std::string_view kReinstallingFiles = "File missing .. now re-installing files";

// Runs until the user leaves the list or chooses a data file that can be opened, and returns
// with the list window closed. Returns the last data file chosen ("UPDATE.dat"), which becomes
// the current data file even when it turned out to be missing; nothing when none was chosen.
// A chosen file that is missing is said and the list made again; one that is there but cannot
// be read is said with the system's reason and the list shown again as it was.
// A directory list that cannot be made is said in a message box, and FILES ends. More than 250
// data files stop the program (FatalStop).
// An installed MIV lists the tables of the folder shipped too (empty: none), and a table of the
// MIV folder hides a shipped one of the same name.
std::optional<std::string> install_files(Toolkit& tk, std::string_view directory_list,
                                         const std::filesystem::path& shipped = {});

}  // namespace miv
