#include "numbers/typed_number.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

#include "formats/decimal_reading.h"
#include "platform/text/blanks.h"

namespace miv {
namespace {

bool is_typed_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!is_typed_digit(c)) return false;
    }
    return true;
}

// The text with its commas read: separators dropped, decimal commas made points. Nothing when
// the number would hold two decimal points.
bool read_commas(std::string_view text, bool decimal_comma, std::string& out) {
    out.clear();
    int points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') points = 0;  // the exponent's own part
        if (c == ',') {
            const bool separator = !decimal_comma && i > 0 && is_typed_digit(text[i - 1]) &&
                                   i + 3 < text.size() && is_typed_digit(text[i + 1]) &&
                                   is_typed_digit(text[i + 2]) && is_typed_digit(text[i + 3]) &&
                                   (i + 4 == text.size() || !is_typed_digit(text[i + 4]));
            if (separator) continue;
            out += '.';
            ++points;
        } else {
            if (c == '.') ++points;
            out += c;
        }
        if (points > 1) return false;
    }
    return true;
}

// The standard reading must take the whole text: nothing but blanks may be left over.
TypedNumber whole_reading(std::string_view text) {
    const DecimalReading reading = read_decimal(text);
    if (reading.consumed == 0 || !trim_blanks(text.substr(reading.consumed)).empty()) return {};
    bool digit = false;
    for (char c : text.substr(0, reading.consumed)) {
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') break;
        digit = digit || is_typed_digit(c);
    }
    if (!digit) return {};
    if (reading.out_of_range) return {TypedNumberStatus::out_of_range, {}};
    return {TypedNumberStatus::number, decimal_from_text(text)};
}

// "[-]W N/D" or "[-]N/D", each part digits only; the blank between W and N is the only one.
TypedNumber fraction_reading(std::string_view text) {
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::size_t slash = rest.find('/');
    std::string_view left = rest.substr(0, slash);
    const std::string_view denominator = rest.substr(slash + 1);
    std::string_view whole;
    if (const std::size_t blank = left.find(' '); blank != std::string_view::npos) {
        whole = left.substr(0, blank);
        left = trim_leading_blanks(left.substr(blank));
        if (whole.empty()) return {};
    }
    if ((!whole.empty() && !all_digits(whole)) || !all_digits(left) || !all_digits(denominator))
        return {};
    const DecimalNumber over = decimal_from_text(denominator);
    auto part = divide(decimal_from_text(left), over);
    if (!part) return {TypedNumberStatus::out_of_range, {}};
    if (!whole.empty()) {
        const DecimalReading reading = read_decimal(whole);
        if (reading.out_of_range) return {TypedNumberStatus::out_of_range, {}};
        part = add(decimal_from_text(whole), *part);
        if (!part) return {TypedNumberStatus::out_of_range, {}};
    }
    if (negative) {
        part = subtract(DecimalNumber{}, *part);
        if (!part) return {TypedNumberStatus::out_of_range, {}};
    }
    return {TypedNumberStatus::number, *part};
}

}  // namespace

TypedNumber read_typed_number(std::string_view text, const TypedNumberRules& rules) {
    text = trim_blanks(text);
    if (text.empty()) return {};
    std::string plain;
    if (!read_commas(text, rules.decimal_comma, plain)) return {TypedNumberStatus::two_points, {}};
    const std::size_t slash = plain.find('/');
    if (slash == std::string::npos) {
        // A blank inside is only ever a mixed number's: "3 3" is half of one, not 33.
        if (plain.find(' ') != std::string::npos) return {};
        return whole_reading(plain);
    }
    if (!rules.fractions || plain.find('/', slash + 1) != std::string::npos) return {};
    return fraction_reading(plain);
}

bool locale_decimal_point_is_comma() {
    // The environment's locale stays what it was for the whole run: asked once, not at every
    // Enter of a numeric field.
    static const bool comma = [] {
        locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
        if (user == static_cast<locale_t>(0)) return false;
        const char* point = nl_langinfo_l(RADIXCHAR, user);
        const bool is_comma = point != nullptr && std::strcmp(point, ",") == 0;
        freelocale(user);
        return is_comma;
    }();
    return comma;
}

}  // namespace miv
