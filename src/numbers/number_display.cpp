#include "numbers/number_display.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "formats/number_text.h"

namespace miv {
namespace {

constexpr int kAllDecimals = 22;
constexpr std::size_t kMantissaFractionLimit = 18;

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string cut_fraction(std::string_view fraction, int d) {
    if (d < 0) return std::string(fraction);
    return std::string(fraction.substr(0, static_cast<std::size_t>(d)));
}

// The plain text with its fraction cut; the exponent marker, wherever it came from, as "E".
std::string cut_text(double value, int d, bool& has_exponent) {
    std::string text = number_text(value);
    std::size_t marker = text.find_first_of("EeDd");
    has_exponent = marker != std::string::npos;
    if (has_exponent) {
        std::string_view mantissa = std::string_view(text).substr(0, marker);
        std::string exponent = text.substr(marker + 1);
        std::size_t point = mantissa.find('.');
        std::string cut(mantissa);
        if (point != std::string_view::npos) {
            std::string fraction = cut_fraction(mantissa.substr(point + 1), d);
            if (fraction.size() > kMantissaFractionLimit) fraction.resize(kMantissaFractionLimit);
            cut = std::string(mantissa.substr(0, point + 1)) + fraction;
        }
        return cut + "E" + exponent;
    }
    std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    return text.substr(0, point + 1) + cut_fraction(std::string_view(text).substr(point + 1), d);
}

// " d.ddddddE+xx": a sign position, one digit, the point, d digits rounded, and the exponent.
std::string exponent_mask_text(double value, int d) {
    float rounded = static_cast<float>(value);
    if (rounded == 0.0f) rounded = 0.0f;  // no "-" for a negative zero
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded < 0 ? -rounded : rounded,
                             std::chars_format::scientific, d);
    std::string_view form(buffer, end.ptr - buffer);
    std::size_t e = form.find('e');
    std::string mantissa(form.substr(0, e));
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    std::string text = rounded < 0 ? "-" : " ";
    text += mantissa;
    text += 'E';
    text += form.substr(e + 1);  // to_chars writes the sign and at least two digits
    return text;
}

}  // namespace

int decimals_count(std::string_view decimals) {
    if (decimals == "DECALL") return kAllDecimals;
    static constexpr std::array<std::string_view, 5> kTokens = {"DEC6  ", "DEC3  ", "DEC2  ",
                                                                "DEC1  ", "DEC0  "};
    for (std::string_view token : kTokens) {
        if (decimals == token) return token[3] - '0';
    }
    return -1;
}

std::string number_display_text(double value, std::string_view decimals,
                                std::string_view exponential) {
    const int d = decimals_count(decimals);
    bool has_exponent = false;
    std::string text = cut_text(value, d, has_exponent);
    if (without_trailing_blanks(exponential) != "EXPON") return text;
    if (has_exponent) return text;
    if (d < 0) return "";
    return exponent_mask_text(value, d == kAllDecimals ? 6 : d);
}

void cycle_decimals(DisplaySettings& settings) {
    static constexpr std::array<std::string_view, 6> kOrder = {"DECALL", "DEC6  ", "DEC3  ",
                                                               "DEC2  ", "DEC1  ", "DEC0  "};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (settings.decimals == kOrder[i]) {
            settings.decimals = kOrder[(i + 1) % kOrder.size()];
            return;
        }
    }
    settings.decimals = kOrder[0];  // an unknown token starts the cycle again
}

void toggle_exponential(DisplaySettings& settings) {
    settings.exponential = settings.exponential == "EXPOFF" ? "EXPON " : "EXPOFF";
}

}  // namespace miv
