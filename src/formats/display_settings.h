// The settings that number display and printer output read. The configuration owns their
// persistence; screens change them in memory (F3, F4, F5).
#pragma once

#include <string>

#include "formats/setting_tokens.h"

namespace miv {

// Digits after the point. hand_edited is a miv.cfg value that names none of the six ("9",
// "LOTS"): it is shown and saved as it came, keeps every digit of the plain form and has no
// exponent form.
enum class Decimals { all, six, three, two, one, zero, hand_edited };

inline constexpr SettingTokens<Decimals, 6> kDecimalsTokens{{
    {Decimals::all, "DECALL", "ALL"},
    {Decimals::six, "DEC6  ", "6  "},
    {Decimals::three, "DEC3  ", "3  "},
    {Decimals::two, "DEC2  ", "2  "},
    {Decimals::one, "DEC1  ", "1  "},
    {Decimals::zero, "DEC0  ", "0  "},
}};

inline constexpr SettingTokens<bool, 2> kExponentialTokens = switch_tokens("EXPON ", "EXPOFF");
inline constexpr SettingTokens<bool, 2> kPrinterTokens = switch_tokens("PRTON ", "PRTOFF");

inline constexpr std::string_view kDefaultPrinterPort = "LPT1:";

struct DisplaySettings {
    Decimals decimals = Decimals::all;
    // The whole token of a hand-edited value ("DEC9  ", "DECLOTS"); empty otherwise.
    std::string hand_edited_decimals;
    bool exponential = false;
    bool printer = false;  // conversions and calculator steps are echoed to the printer
    // Any text from the file; only the four printer ports ever open.
    std::string printer_port = std::string(kDefaultPrinterPort);
};

// "DEC6  ", or the hand-edited token.
inline std::string decimals_screen_token(const DisplaySettings& display) {
    if (display.decimals == Decimals::hand_edited) return display.hand_edited_decimals;
    return std::string(screen_token(kDecimalsTokens, display.decimals));
}

// Characters 4 to 6 of the screen token: "ALL", "6  ", or those of the hand-edited token.
inline std::string decimals_file_token(const DisplaySettings& display) {
    if (display.decimals != Decimals::hand_edited) {
        return std::string(file_token(kDecimalsTokens, display.decimals));
    }
    const std::string& token = display.hand_edited_decimals;
    return token.size() > 3 ? token.substr(3, 3) : std::string();
}

// The decimals as a token "DEC" + the file's value, six characters for a value of one or two.
inline void set_decimals_from_token(DisplaySettings& display, const std::string& token) {
    if (auto known = value_of_screen_token(kDecimalsTokens, token)) {
        display.decimals = *known;
        display.hand_edited_decimals.clear();
        return;
    }
    display.decimals = Decimals::hand_edited;
    display.hand_edited_decimals = token;
}

inline std::string exponential_screen_token(const DisplaySettings& display) {
    return std::string(screen_token(kExponentialTokens, display.exponential));
}

inline std::string printer_screen_token(const DisplaySettings& display) {
    return std::string(screen_token(kPrinterTokens, display.printer));
}

}  // namespace miv
