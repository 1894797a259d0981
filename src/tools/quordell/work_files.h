// The names of the sorter's files: run files, merge files and the backup of the input.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace miv::quordell {

std::string run_file_name(std::size_t k);
std::string merge_file_name(std::size_t m);

// The backup of an input: its own name before the first ".", at most 8 characters, with ".old",
// in the input's own folder. When that is the input's own name, ".old" follows the whole name.
std::filesystem::path backup_path(const std::filesystem::path& input);

// A name the sorter uses for its own work files in the current folder.
bool is_work_file(const std::filesystem::path& path);

}  // namespace miv::quordell
