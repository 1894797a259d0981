#include "formats/decimal_reading.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace miv {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the text skipping blanks, so every look-ahead sees the next meaningful character.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    std::size_t next_meaningful() const {
        std::size_t p = pos;
        while (p < text.size() && is_blank(text[p])) ++p;
        return p;
    }
    char peek() const {
        std::size_t p = next_meaningful();
        return p < text.size() ? text[p] : '\0';
    }
    void take() { pos = next_meaningful() + 1; }
};

}  // namespace

DecimalReading read_decimal(std::string_view text) {
    Cursor in{text};
    // The number is rebuilt without blanks and with a plain "e", then handed to strtod,
    // which rounds correctly however many digits were typed.
    std::string clean;
    if (in.peek() == '+' || in.peek() == '-') {
        clean += in.peek();
        in.take();
    }
    bool any_digit = false;
    bool point = false;
    for (;;) {
        char c = in.peek();
        if (is_digit(c)) {
            any_digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        clean += c;
        in.take();
    }
    if (!any_digit) return {0.0, false, 0};
    std::size_t end = in.pos;

    char marker = in.peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        Cursor exponent = in;
        exponent.take();
        std::string part = "e";
        if (exponent.peek() == '+' || exponent.peek() == '-') {
            part += exponent.peek();
            exponent.take();
        }
        bool exponent_digit = false;
        while (is_digit(exponent.peek())) {
            part += exponent.peek();
            exponent.take();
            exponent_digit = true;
        }
        // An exponent marker without digits is not part of the number.
        if (exponent_digit) {
            clean += part;
            end = exponent.pos;
        }
    }

    // The C locale keeps "." the decimal point whatever the user's locale says.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    double value = strtod_l(clean.c_str(), nullptr, c_locale);
    if (errno == ERANGE && std::isinf(value)) return {0.0, true, end};
    return {value, false, end};
}

}  // namespace miv
