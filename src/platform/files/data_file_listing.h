// The list of data files that FILES reads (dir.tmp), made in-process: the lines a DOS
// "dir *.dat | sort" would give the reader, without its header lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

// Writes list_name (dir.tmp) afresh: one line per *.dat file of the current directory (any case,
// regular files, no hidden ones), the name before its extension upper-cased at the start of the
// line, blanks, "DAT", then size, date and time, the lines sorted as text, no header. Names
// holding control characters are left out: they cannot be one line of a listing. False when the
// folder cannot be read or the list cannot be written; an old list then stays as it was.
// With a folder also_from (the shipped tables), its *.dat files are listed too, but for the
// names the current directory has itself (any case).
[[nodiscard]] bool write_data_file_listing(std::string_view list_name,
                                           const std::filesystem::path& also_from = {});

// The file names of the tables that listing lists ("metric1.dat", "KITCHEN.DAT"), sorted by
// name in any letter case; empty when the folder cannot be read.
std::vector<std::string> data_file_names(const std::filesystem::path& also_from = {});

// One listing line, e.g. "METRIC1  DAT       3045 2026-12-22 13:05".
std::string data_file_listing_line(std::string_view file_name, std::uintmax_t size,
                                   const std::string& date, const std::string& time);

}  // namespace miv
