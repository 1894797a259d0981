// The settings that number display and printer output read, as their exact tokens.
// The configuration owns their persistence; screens change them in memory (F3, F4, F5).
#pragma once

#include <string>

namespace miv {

struct DisplaySettings {
    std::string decimals = "DECALL";  // "DECALL", "DEC6  ", "DEC3  ", "DEC2  ", "DEC1  ", "DEC0  "
    std::string exponential = "EXPOFF";  // "EXPON ", "EXPOFF"
    std::string printer = "PRTOFF";      // "PRTON ", "PRTOFF"
    std::string printer_port = "LPT1:";  // any text from the file; only the four ports open
};

}  // namespace miv
