// miv.cfg as text: lines of key = value, read forgivingly and always written as the same ten
// lines. Only the text: reading and replacing the file is the shell's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/settings.h"

namespace miv {

// The data file when the configuration names none.
inline constexpr std::string_view kDefaultDataFile = "metric1.dat";

// A data file's name split at the first "." of its own name (not of a folder): a name without one
// gets the extension "dat".
struct DataFileName {
    std::string file;  // as opened: "CONV" becomes "CONV.dat"
    std::string base;
    std::string extension;
};

// The data file a start-up data file names; an empty one means kDefaultDataFile.
DataFileName data_file_name(std::string startup_data_file);

// The defaults every reading starts from. The start-up data file is left as it is.
void set_default_settings(Settings& settings);

// Applies one line of the file. Lines without "=" and unknown keys change nothing; the "ON"
// keys only ever switch on, and colors outside their range are ignored.
void apply_configuration_line(Settings& settings, std::string_view line);

// The defaults, then every line in its order.
void read_configuration_lines(Settings& settings, std::span<const std::string> lines);

// The ten lines the file holds, in their order.
std::vector<std::string> configuration_lines(const Settings& settings);

// The ten lines that settings read from a file stand for, with the data file it names taken as
// start-up takes it.
std::vector<std::string> standing_lines(Settings read);

}  // namespace miv
