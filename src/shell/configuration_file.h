// miv.cfg: lines of key = value, read forgivingly and always written as the same ten lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"

namespace miv {

inline constexpr std::string_view kConfigurationFile = "miv.cfg";

// The defaults every reading starts from. The start-up data file is left as it is.
void set_default_settings(Settings& settings);

// Applies one line of the file. Lines without "=" and unknown keys change nothing; the "ON"
// keys only ever switch on, and colors outside their range are ignored.
void apply_configuration_line(Settings& settings, std::string_view line);

// The ten lines the file holds, in their order.
std::vector<std::string> configuration_lines(const Settings& settings);

enum class ConfigurationRead { read, missing, unreadable };

// Defaults, then every line of miv.cfg (found in any case). A missing file is replaced by one
// holding the defaults and read again; a file that exists but cannot be read is left alone.
// The file's lines are remembered for save_configuration_changes.
ConfigurationRead load_configuration(Settings& settings);

// Replaces miv.cfg through a temporary file, so a failed save leaves the old one whole.
bool write_configuration(const Settings& settings);

// Save Options: replaces miv.cfg as write_configuration does, but another MIV in the folder may
// have saved its settings meanwhile: under a lock on the file it is read again, and only the
// settings this run changed since it last read or saved the file are written over it.
bool save_configuration_changes(Settings& settings);

}  // namespace miv
