/*
 * Turns configuration lines into Settings and back; the file itself is not touched here. Reading
 * starts from the defaults and applies the lines in order, so a later usable value replaces an
 * earlier one, except that switches only turn on. The start-up data file is read into
 * startup_data_file but written from data_file_base, so the base has to be set before the lines
 * are written; standing_lines does that itself.
 */
#include "formats/configuration_text.h"

#include <cmath>

#include "formats/decimal_reading.h"
#include "formats/number_text.h"
#include "platform/files/file_name.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {
namespace {

// A color value counts only when it reads as a number within first..last.
void take_color(int& color, std::string_view value, int last) {
    const DecimalReading reading = read_decimal(value);
    // An out-of-range reading carries the value 0, so without its own test 1E999 would be taken as
    // color 0. The limits apply before rounding: with last at 7, 6.5 becomes 7 but 7.2 is ignored.
    if (reading.out_of_range || reading.value < 0 || reading.value > last) return;
    color = static_cast<int>(std::lround(reading.value));
}

// A switch line only ever switches on: a second line with OFF leaves it on.
template <std::size_t N>
void switch_on(bool& setting, const SettingTokens<bool, N>& tokens, std::string_view value) {
    if (value_of_file_text(tokens, value).value_or(false)) setting = true;
}

template <class Value, std::size_t N>
std::string file_text(const SettingTokens<Value, N>& tokens, Value value) {
    return std::string(file_token(tokens, value));
}

// A color as the number is printed: sign position, digits, one trailing blank.
std::string color_text(int color) {
    return number_text(color) + " ";
}

}  // namespace

DataFileName data_file_name(std::string startup_data_file) {
    DataFileName name;
    name.file =
        startup_data_file.empty() ? std::string(kDefaultDataFile) : std::move(startup_data_file);
    // Needs the default already in place, since base and extension come from name.file:
    // "metric1.dat" gives "metric1" and "dat".
    split_file_name(name.file, name.base, name.extension);
    return name;
}

void set_default_settings(Settings& settings) {
    // Moved out first, because the assignment below resets every field.
    std::string startup = std::move(settings.startup_data_file);
    settings = Settings{};
    settings.startup_data_file = std::move(startup);
}

void apply_configuration_line(Settings& settings, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // Lets keys and tokens match in any case, and stores file and port names in capitals. key is a
    // view into this string, which must outlive it.
    const std::string upper_line = text::upper(line);
    const std::string_view whole = upper_line;
    const std::string_view key = trim_blanks(whole.substr(0, equals));
    const std::string value(trim_blanks(whole.substr(equals + 1)));

    if (key == "STARTUP DATA FILE") {
        settings.startup_data_file = value;
    } else if (key == "AUTO INDEX") {
        switch_on(settings.auto_index, kAutoIndexTokens, value);
    } else if (key == "NUM LOCK") {
        switch_on(settings.num_lock, kNumLockTokens, value);
    } else if (key == "PRINTER") {
        switch_on(settings.display.printer, kPrinterTokens, value);
    } else if (key == "PRINTER PORT") {
        // Kept as written; only the known ports ever open a device.
        settings.display.printer_port = value;
    } else if (key == "DEG/RAD/GRAD") {
        // Any other value leaves the unit.
        if (auto unit = value_of_file_text(kAngleUnitTokens, value)) settings.angle_unit = *unit;
    } else if (key == "NUMBER OF DECIMALS") {
        std::string token = "DEC" + value;
        // The known tokens have six characters, so "6" must become "DEC6" plus two blanks to
        // match. "ALL" already fills them; a value matching none is kept as hand-edited.
        if (value.size() == 1 || value.size() == 2) token.resize(6, ' ');
        set_decimals_from_token(settings.display, token);
    } else if (key == "EXPONENTIAL DISPLAY") {
        switch_on(settings.display.exponential, kExponentialTokens, value);
    } else if (key == "TEXT COLOR") {
        take_color(settings.text_color, value, 16);
    } else if (key == "BACKGROUND COLOR") {
        take_color(settings.background_color, value, 7);
    }
}

void read_configuration_lines(Settings& settings, std::span<const std::string> lines) {
    set_default_settings(settings);
    for (const auto& line : lines) apply_configuration_line(settings, line);
}

std::vector<std::string> configuration_lines(const Settings& settings) {
    return {
        "STARTUP DATA FILE = " + text::upper(settings.data_file_base) + ".DAT",
        "NUMBER OF DECIMALS = " + decimals_file_token(settings.display),
        "EXPONENTIAL DISPLAY = " + file_text(kExponentialTokens, settings.display.exponential),
        "NUM LOCK = " + file_text(kNumLockTokens, settings.num_lock),
        "AUTO INDEX = " + file_text(kAutoIndexTokens, settings.auto_index),
        "PRINTER = " + file_text(kPrinterTokens, settings.display.printer),
        "PRINTER PORT = " + text::upper(settings.display.printer_port),
        "TEXT COLOR = " + color_text(settings.text_color),
        "BACKGROUND COLOR = " + color_text(settings.background_color),
        "DEG/RAD/GRAD = " + file_text(kAngleUnitTokens, settings.angle_unit),
    };
}

std::vector<std::string> standing_lines(Settings read) {
    // Reading lines never sets data_file_base: a start-up file CONV.DAT gives the base CONV here,
    // written as "STARTUP DATA FILE = CONV.DAT". read is a copy, so the caller's settings stay
    // unchanged.
    read.data_file_base = data_file_name(read.startup_data_file).base;
    return configuration_lines(read);
}

}  // namespace miv
