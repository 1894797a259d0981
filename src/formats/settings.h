// Every setting of the configuration as a value; the tables of their tokens say how each is
// shown and how miv.cfg holds it. One Settings lives in the application; screens change it in
// memory and only saving the options writes it back.
#pragma once

#include <string>
#include <vector>

#include "formats/angle_unit.h"
#include "formats/display_settings.h"
#include "formats/setting_tokens.h"

namespace miv {

inline constexpr SettingTokens<bool, 2> kAutoIndexTokens = switch_tokens("NDXON ", "NDXOFF");
// Kept and written only: a terminal's keypad is not a program's to switch.
inline constexpr SettingTokens<bool, 2> kNumLockTokens = switch_tokens("ON", "OFF", "ON", "OFF");

struct Settings {
    std::string startup_data_file;          // as read from the file (upper case); empty = none
    std::string data_file_base = "metric";  // written back as the start-up data file
    DisplaySettings display;                // decimals, exponential display, printer, printer port
    bool num_lock = false;
    bool auto_index = false;
    AngleUnit angle_unit = AngleUnit::degrees;
    int text_color = 7;        // 0-16, 16 blinks
    int background_color = 0;  // 0-7
    // miv.cfg's ten lines as they stood when this run last read or saved it: a line that
    // differs at Save Options is a setting this run changed. Empty: every setting counts.
    std::vector<std::string> file_lines;
};

}  // namespace miv
