#include "numbers/typed_number.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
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

bool is_exponent_marker(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Digits, commas and points: the characters of one run, whose commas are read together.
bool in_digit_run(char c) {
    return is_typed_digit(c) || c == ',' || c == '.';
}

// Digits parted by commas into thousands groups: 1 to 3 digits that do not start with 0, then
// groups of exactly 3 (1,500 and 12,345,678; not 0,125, 1234,567 or 1,5).
bool thousands_groups(std::string_view whole) {
    std::size_t comma = whole.find(',');
    const std::string_view first = whole.substr(0, comma);
    if (comma == std::string_view::npos || first.empty() || first.size() > 3 ||
        first.front() == '0' || !all_digits(first)) {
        return false;
    }
    while (comma != std::string_view::npos) {
        const std::size_t next = whole.find(',', comma + 1);
        const std::string_view group =
            whole.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1);
        if (group.size() != 3 || !all_digits(group)) return false;
        comma = next;
    }
    return true;
}

// One run of digits, commas and points: its commas are thousands separators when grouping is
// allowed and they part the digits before the point into thousands groups; otherwise each is
// a decimal point.
std::string read_digit_run(std::string_view run, bool grouping) {
    const std::size_t point = run.find('.');
    const bool separators =
        grouping && thousands_groups(run.substr(0, point)) &&
        (point == std::string_view::npos || run.find(',', point) == std::string_view::npos);
    std::string out;
    for (char c : run) {
        if (c != ',') {
            out += c;
        } else if (!separators) {
            out += '.';
        }
    }
    return out;
}

// The text with its commas read: separators dropped, decimal commas made points. False when a
// number would hold two decimal points (a comma that is no separator counts as one). An
// exponent's digits are never grouped.
bool read_commas(std::string_view text, bool decimal_comma, std::string& out) {
    out.clear();
    bool exponent = false;
    for (std::size_t i = 0; i < text.size();) {
        if (!in_digit_run(text[i])) {
            exponent = exponent || is_exponent_marker(text[i]);
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && in_digit_run(text[end])) ++end;
        const std::string run =
            read_digit_run(text.substr(i, end - i), !decimal_comma && !exponent);
        if (std::count(run.begin(), run.end(), '.') > 1) return false;
        out += run;
        i = end;
    }
    return true;
}

// A sign, digits with at most one point, and an exponent with digits if any: nothing else, no
// blank, comma or slash. Most typed numbers are this, and need neither comma reading nor
// checks of what the standard reading left over.
bool plain_decimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (is_typed_digit(text[i])) {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return false;
    if (i == text.size()) return true;
    if (!is_exponent_marker(text[i++])) return false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    return all_digits(text.substr(i));
}

// The value of a text the standard reading takes whole, with a digit before any exponent.
TypedNumber reading_value(std::string_view text, const DecimalReading& reading) {
    if (reading.out_of_range) return {TypedNumberStatus::out_of_range, {}};
    return {TypedNumberStatus::number, decimal_from_text(text, reading)};
}

// The standard reading must take the whole text: nothing but blanks may be left over.
TypedNumber whole_reading(std::string_view text) {
    const DecimalReading reading = read_decimal(text);
    if (reading.consumed == 0 || !trim_blanks(text.substr(reading.consumed)).empty()) return {};
    bool digit = false;
    for (char c : text.substr(0, reading.consumed)) {
        if (is_exponent_marker(c)) break;
        digit = digit || is_typed_digit(c);
    }
    if (!digit) return {};
    return reading_value(text, reading);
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
    if (auto quick = quick_decimal_from_text(text)) return {TypedNumberStatus::number, *quick};
    if (plain_decimal(text)) return reading_value(text, read_decimal(text));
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
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return false;
    const char* point = nl_langinfo_l(RADIXCHAR, user);
    const bool is_comma = point != nullptr && std::strcmp(point, ",") == 0;
    freelocale(user);
    return is_comma;
}

}  // namespace miv
