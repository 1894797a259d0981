#include "shell/configuration_file.h"

#include <cmath>

#include "formats/decimal_reading.h"
#include "formats/number_text.h"
#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {
namespace {

// A color value counts only when it reads as a number within first..last.
void take_color(int& color, std::string_view value, int last) {
    const DecimalReading reading = read_decimal(value);
    if (reading.out_of_range || reading.value < 0 || reading.value > last) return;
    color = static_cast<int>(std::lround(reading.value));
}

// Characters 4 to 6 of a token: "ALL", "6  ", "ON ", "OFF".
std::string token_tail(const std::string& token) {
    return token.size() > 3 ? token.substr(3, 3) : std::string();
}

// A color as the number is printed: sign position, digits, one trailing blank.
std::string color_text(int color) {
    return number_text(color) + " ";
}

}  // namespace

void set_default_settings(Settings& settings) {
    settings.data_file_base = "metric";
    settings.display.decimals = "DECALL";
    settings.display.printer = "PRTOFF";
    settings.display.printer_port = "LPT1:";
    settings.auto_index = "NDXOFF";
    settings.display.exponential = "EXPOFF";
    settings.angle_unit = "DEG ";
    settings.num_lock = "OFF";
    settings.text_color = 7;
    settings.background_color = 0;
}

void apply_configuration_line(Settings& settings, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string upper_line = text::upper(line);
    const std::string_view whole = upper_line;
    const std::string_view key = trim_blanks(whole.substr(0, equals));
    const std::string value(trim_blanks(whole.substr(equals + 1)));

    if (key == "STARTUP DATA FILE") {
        settings.startup_data_file = value;
    } else if (key == "AUTO INDEX") {
        if (value == "ON") settings.auto_index = "NDXON ";
    } else if (key == "NUM LOCK") {
        if (value == "ON") settings.num_lock = "ON";
    } else if (key == "PRINTER") {
        if (value == "ON") settings.display.printer = "PRTON ";
    } else if (key == "PRINTER PORT") {
        // Kept as written; only the known ports ever open a device.
        settings.display.printer_port = value;
    } else if (key == "DEG/RAD/GRAD") {
        if (value == "DEG") settings.angle_unit = "DEG ";
        if (value == "RAD") settings.angle_unit = "RAD ";
        if (value == "GRAD") settings.angle_unit = "GRAD";
    } else if (key == "NUMBER OF DECIMALS") {
        std::string token = "DEC" + value;
        if (value.size() == 1 || value.size() == 2) token.resize(6, ' ');
        settings.display.decimals = token;
    } else if (key == "EXPONENTIAL DISPLAY") {
        if (value == "ON") settings.display.exponential = "EXPON ";
    } else if (key == "TEXT COLOR") {
        take_color(settings.text_color, value, 16);
    } else if (key == "BACKGROUND COLOR") {
        take_color(settings.background_color, value, 7);
    }
}

std::vector<std::string> configuration_lines(const Settings& settings) {
    return {
        "STARTUP DATA FILE = " + text::upper(settings.data_file_base) + ".DAT",
        "NUMBER OF DECIMALS = " + token_tail(settings.display.decimals),
        "EXPONENTIAL DISPLAY = " + token_tail(settings.display.exponential),
        "NUM LOCK = " + settings.num_lock,
        "AUTO INDEX = " + token_tail(settings.auto_index),
        "PRINTER = " + token_tail(settings.display.printer),
        "PRINTER PORT = " + text::upper(settings.display.printer_port),
        "TEXT COLOR = " + color_text(settings.text_color),
        "BACKGROUND COLOR = " + color_text(settings.background_color),
        "DEG/RAD/GRAD = " + settings.angle_unit,
    };
}

bool write_configuration(const Settings& settings) {
    return dos::save_lines_atomic(kConfigurationFile, configuration_lines(settings)).ok();
}

ConfigurationRead load_configuration(Settings& settings) {
    set_default_settings(settings);
    auto lines = dos::read_lines(kConfigurationFile);
    if (!lines) {
        if (dos::exists(kConfigurationFile)) return ConfigurationRead::unreadable;
        // The defaults go to a new file, which is read back once; if it cannot be written the
        // defaults stand for this run rather than trying again and again.
        settings.status = std::string(kConfigurationMissing);
        const bool written = write_configuration(settings);
        settings.status.clear();
        if (written) {
            set_default_settings(settings);
            lines = dos::read_lines(kConfigurationFile);
        }
        if (!lines) return ConfigurationRead::missing;
        for (const auto& line : *lines) apply_configuration_line(settings, line);
        return ConfigurationRead::missing;
    }
    for (const auto& line : *lines) apply_configuration_line(settings, line);
    return ConfigurationRead::read;
}

}  // namespace miv
