// miv.cfg, the file: read at start-up, replaced whole when it is missing and at Save Options.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "formats/configuration_text.h"
#include "formats/settings.h"

namespace miv {

inline constexpr std::string_view kConfigurationFile = "miv.cfg";

// How miv.cfg stood: read; missing (and replaced by the defaults where the folder lets it be
// written); or there but not readable, for the reason in ConfigurationFile.
enum class ConfigurationRead { read, missing, unreadable };

struct ConfigurationFile {
    Settings settings;
    ConfigurationRead read = ConfigurationRead::read;
    std::error_code reason;  // unreadable: the system's (permission denied, is a directory)
};

// Defaults, then every line of miv.cfg (found in any case). A missing file is replaced by one
// holding the defaults and read again; a file that exists but cannot be read (a folder in its
// place too) is left alone and the defaults stand. The file's lines are remembered for
// save_configuration_changes.
ConfigurationFile load_configuration();

// Replaces miv.cfg through a temporary file, so a failed save leaves the old one whole.
bool write_configuration(const Settings& settings);

// Save Options: replaces miv.cfg as write_configuration does, but another MIV in the folder may
// have saved its settings meanwhile: under the folder's ReplaceLock it is read again, and only the
// settings this run changed since it last read or saved the file are written over it.
bool save_configuration_changes(Settings& settings);

}  // namespace miv
