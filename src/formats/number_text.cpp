#include "formats/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace miv {
namespace {

constexpr int kDigits = 16;

// The digits of a "d.ddde+x" form, without the point.
std::string mantissa_digits(std::string_view form) {
    std::string digits;
    for (char c : form.substr(0, form.find('e'))) {
        if (c != '.') digits += c;
    }
    return digits;
}

}  // namespace

std::string number_text(double value, NumberDigits wanted) {
    std::string text = std::signbit(value) && value != 0.0 ? "-" : " ";
    if (std::isnan(value)) return text + "NaN";
    if (std::isinf(value)) return text + "Inf";
    if (value == 0.0) return " 0";

    // The shortest digits that read back as the same value (so 1E-20 stays 1D-20, not
    // 9.999999999999999D-21); when that needs 17 digits, the value rounded to 16 for the screen.
    char buffer[40];
    const double magnitude = std::fabs(value);
    auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view form(buffer, shortest.ptr - buffer);
    std::string digits = mantissa_digits(form);
    if (wanted == NumberDigits::shown && static_cast<int>(digits.size()) > kDigits) {
        auto rounded = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, kDigits - 1);
        form = std::string_view(buffer, rounded.ptr - buffer);
        digits = mantissa_digits(form);
    }
    int exponent = 0;  // value = d.ddd x 10^exponent
    std::string_view tail_text = form.substr(form.find('e') + 1);
    if (!tail_text.empty() && tail_text.front() == '+') tail_text.remove_prefix(1);
    std::from_chars(tail_text.data(), tail_text.data() + tail_text.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    // Digits the plain form writes: the whole part, or the zeros after the point and the digits.
    const int plain_digits = exponent >= 0 ? std::max(exponent + 1, count) : count - exponent - 1;
    if (plain_digits <= kDigits) {
        if (exponent >= 0) {
            const int whole = exponent + 1;
            if (count <= whole) return text + digits + std::string(whole - count, '0');
            return text + digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return text + "." + std::string(-exponent - 1, '0') + digits;
    }

    text += digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

}  // namespace miv
