/*
 * Turns a double into the text shown for it and changes the two settings that shape that text.
 * number_display_text first forms the plain text, cut but not rounded, and learns from it whether
 * number_text already used an exponent. Only a finite value without one goes on to the rounded
 * exponent form. The setting functions change DisplaySettings alone, so a number already on screen
 * keeps its old form until it is shown again.
 */
#include "numbers/number_display.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/number_text.h"

namespace miv {
namespace {

constexpr int kAllDecimals = 22;
constexpr std::size_t kMantissaFractionLimit = 18;

// A negative d means no limit. A fraction shorter than d comes back as it is, without padding
// zeros.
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
            // This cap also holds when d sets no tighter limit, as with 22 or -1. The exponent is
            // kept apart, so cutting never touches it.
            if (fraction.size() > kMantissaFractionLimit) fraction.resize(kMantissaFractionLimit);
            cut = std::string(mantissa.substr(0, point + 1)) + fraction;
        }
        return cut + "E" + exponent;
    }
    std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // The point stays even when no digit follows: 2.75 becomes \"2.\" at zero decimals and \"2.7\"
    // at one.
    return text.substr(0, point + 1) + cut_fraction(std::string_view(text).substr(point + 1), d);
}

// " d.ddddddE+xx": a sign position, one digit, the point, d digits rounded, and the exponent.
// Halves round away from zero, as on a calculator: to_chars alone would round them to even and
// show 12.5 at one decimal as 1.2E+01.
std::string exponent_mask_text(double value, int d) {
    // The value is narrowed to float before any digit is taken, so the digits shown are the
    // float's, not the double's. d must be 0 or more here, and small enough that a digit after the
    // kept ones exists among the 121 produced.
    const float rounded = static_cast<float>(value);
    const double magnitude = std::fabs(static_cast<double>(rounded));
    std::string digits(static_cast<std::size_t>(d) + 1, '0');  // without the point
    int exponent = 0;
    if (magnitude != 0.0) {
        // Enough digits for a float's exact value, so that nothing is rounded before here.
        char buffer[160];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, 120);
        std::string_view form(buffer, end.ptr - buffer);
        const std::size_t e = form.find('e');
        std::string exact;
        for (char c : form.substr(0, e)) {
            if (c != '.') exact += c;
        }
        std::string_view exponent_text = form.substr(e + 1);
        if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
        std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(),
                        exponent);

        // Keeps d + 1 digits and lets the next one decide. For 12.5 at one decimal the digits are
        // 125 followed by zeros: 12 is kept, the 5 rounds it up to 13, and the text is \"
        // 1.3E+01\".
        digits = exact.substr(0, digits.size());
        if (exact[digits.size()] >= '5') {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {  // 9.99.. became 10.00..
                // With 9.96 at one decimal, 99 rolls over to 00; the leading 1 makes 100, the last
                // digit is dropped to leave 10, and the exponent rises from 0 to 1, giving \"
                // 1.0E+01\".
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
    }
    std::string text = rounded < 0 ? "-" : " ";  // a negative zero shows no "-"
    text += digits.front();
    text += '.';
    text += digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

}  // namespace

int decimals_count(Decimals decimals) {
    switch (decimals) {
        case Decimals::all:
            return kAllDecimals;
        case Decimals::six:
            return 6;
        case Decimals::three:
            return 3;
        case Decimals::two:
            return 2;
        case Decimals::one:
            return 1;
        case Decimals::zero:
            return 0;
        case Decimals::hand_edited:
            break;
    }
    return -1;
}

std::string number_display_text(double value, Decimals decimals, bool exponential) {
    const int d = decimals_count(decimals);
    bool has_exponent = false;
    std::string text = cut_text(value, d, has_exponent);
    if (!exponential) return text;
    // Checked before the hand-edited case, so a value whose text already has an exponent is still
    // shown under hand-edited decimals.
    if (has_exponent || !std::isfinite(value)) return text;  // " Inf" has no mask form
    if (d < 0) return "";
    // The \"all\" count of 22 is a limit for cutting, not a width to fill, so the exponent form
    // uses 6 digits instead.
    return exponent_mask_text(value, d == kAllDecimals ? 6 : d);
}

void cycle_decimals(DisplaySettings& settings) {
    static constexpr std::array<Decimals, 6> kOrder = {Decimals::all,   Decimals::six,
                                                       Decimals::three, Decimals::two,
                                                       Decimals::one,   Decimals::zero};
    std::size_t next = 0;  // a hand-edited value starts the cycle again
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        // The remainder wraps zero decimals, at index 5, back to index 0. A hand-edited value
        // matches no entry and leaves next at 0.
        if (settings.decimals == kOrder[i]) next = (i + 1) % kOrder.size();
    }
    settings.decimals = kOrder[next];
    settings.hand_edited_decimals.clear();
}

void toggle_exponential(DisplaySettings& settings) {
    settings.exponential = !settings.exponential;
}

}  // namespace miv
