// The file-system side of choosing the folder MIV works in: where the program lies, whether a
// folder already holds MIV's files, and filling a new folder with the shipped ones.
#pragma once

#include <filesystem>
#include <string>

namespace miv {

// The folder of the running program; empty when the system cannot tell.
std::filesystem::path program_folder();

// The installed shipped files, at relative (from the program's folder, e.g. "../share/miv"):
// that folder when it holds MIV's files, else empty (as for the program in its build tree).
std::filesystem::path shipped_folder(const std::filesystem::path& relative);

// A folder holds MIV's files when it has miv.cfg or any .dat file, in any letter case.
bool holds_miv_files(const std::filesystem::path& folder);

// Creates the folder (and its parents) when missing and copies into it each file of from that
// it lacks, ignoring letter case; nothing already there is replaced. Each file is written under
// a temporary name and renamed, so a stop halfway leaves whole files only. Returns an error
// text, empty on success.
std::string seed_folder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace miv
