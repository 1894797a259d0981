// Every setting of the configuration, as the exact tokens that the screens show and miv.cfg
// holds. One Settings lives in the application; screens change it in memory and only saving
// the options writes it back.
#pragma once

#include <string>

#include "numbers/display_settings.h"

namespace miv {

struct Settings {
    std::string startup_data_file;          // as read from the file (upper case); empty = none
    std::string data_file_base = "metric";  // written back as the start-up data file
    DisplaySettings display;                // decimals, exponential display, printer, printer port
    std::string num_lock = "OFF";           // "ON", "OFF": kept and written, read by nothing else
    std::string auto_index = "NDXOFF";      // "NDXON ", "NDXOFF"
    std::string angle_unit = "DEG ";        // "DEG ", "RAD ", "GRAD"
    int text_color = 7;                     // 0-16, 16 blinks
    int background_color = 0;               // 0-7
    std::string status;                     // "miv.cfg missing" while a missing file is replaced
};

}  // namespace miv
