/*
 * Turns key codes into calculator keys and calculator keys into texts. The three tables of F-key
 * rows drive both directions: calc_key indexes them by a code's distance from the row's first
 * code, panel_key by label number, so a key moved within a table moves on the keyboard and on the
 * panel together. The visit hands the two lists of ending keys to the number entry and then passes
 * the code that ended it to calc_key. Texts come from a table indexed by key, except for the
 * setting keys, whose text is worked out from the current settings at each call.
 */
#include "calc/calc_keys.h"

#include "platform/terminal/keyboard.h"

namespace miv {
namespace {

using K = CalcKey;

constexpr std::array<K, 10> kFunctionKeys{K::clear,   K::clear_memory, K::decimals,  K::exponential,
                                          K::printer, K::square_root,  K::cube_root, K::root,
                                          K::ln,      K::log};
constexpr std::array<K, 10> kShiftKeys{K::hyp,    K::sin,  K::cos,   K::tan, K::angle_unit,
                                       K::square, K::cube, K::power, K::exp, K::ten_power};
// Nine entries, not ten: both readers must stop before Alt+F10, calc_key by its bound of 9 and
// panel_key by its test for label 10.
constexpr std::array<K, 9> kAltKeys{K::archyp,     K::arcsin,    K::arccos,  K::arctan,     K::pi,
                                    K::reciprocal, K::factorial, K::percent, K::change_sign};

// The panel label of each key; the setting keys (empty here) show their current tokens.
struct KeyLabel {
    CalcKey key;
    std::string_view label;
};
constexpr KeyLabel kKeyLabels[] = {
    {K::store, "SM"},
    {K::recall, "RM"},
    {K::equals, "="},
    {K::add, "+"},
    {K::subtract, "-"},
    {K::multiply, "x"},
    {K::divide, "\xF6"},
    {K::clear, "CLR"},
    {K::clear_memory, "CLRMEM"},
    {K::square_root, "\xFB"},
    {K::cube_root, "3\xFB"},
    {K::root, "x\xFBy"},
    {K::ln, "LN"},
    {K::log, "LOG"},
    {K::hyp, "HYP"},
    {K::sin, "SIN"},
    {K::cos, "COS"},
    {K::tan, "TAN"},
    {K::square, "x^2"},
    {K::cube, "x^3"},
    {K::power, "y^x"},
    {K::exp, "e^x"},
    {K::ten_power, "10^x"},
    {K::archyp, "ARCHYP"},
    {K::arcsin, "ARCSIN"},
    {K::arccos, "ARCCOS"},
    {K::arctan, "ARCTAN"},
    {K::pi, "\xE3"},
    {K::reciprocal, "1/x"},
    {K::factorial, "n!"},
    {K::percent, "%"},
    {K::change_sign, "+/-"},
    {K::enter, "ENTER"},
};  // ÷ √ 3√ x√y π in CP437

// Indexed by the enum's value, so the size holds only while enter stays the last enumerator. Keys
// without a row above, leave among them, keep an empty label.
constexpr std::array<std::string_view, static_cast<std::size_t>(K::enter) + 1> kLabels = [] {
    std::array<std::string_view, static_cast<std::size_t>(K::enter) + 1> labels{};
    for (const KeyLabel& k : kKeyLabels) labels[static_cast<std::size_t>(k.key)] = k.label;
    return labels;
}();

}  // namespace

// The flag picks the set of codes to compare with, and the plain branch always returns, so a plain
// character never reaches the F-key ranges. Whatever matches nothing in its set counts as Enter.
CalcKey calc_key(int code, bool extended) {
    if (!extended) {
        switch (code) {
            case 'S':
            case 's':
                return K::store;
            case 'R':
            case 'r':
                return K::recall;
            case '=':
                return K::equals;
            case '+':
                return K::add;
            case '-':
                return K::subtract;
            case '*':
            case 'x':
            case 'X':
                return K::multiply;
            case '/':
                return K::divide;
            case 'U':
            case 'u':
                return K::leave;
            default:
                return K::enter;
        }
    }
    switch (code) {
        case keys::kHome:
            return K::add;
        case keys::kPageUp:
            return K::subtract;
        case keys::kPageDown:
            return K::multiply;
        case keys::kEnd:
            return K::divide;
        default:
            break;
    }
    // Relies on each row's codes being consecutive: kF1 + 5 gives index 5, the square root on F6.
    if (code >= keys::kF1 && code < keys::kF1 + 10) return kFunctionKeys[code - keys::kF1];
    if (code >= keys::kShiftF1 && code < keys::kShiftF1 + 10)
        return kShiftKeys[code - keys::kShiftF1];
    if (code >= keys::kAltF1 && code < keys::kAltF1 + 9) return kAltKeys[code - keys::kAltF1];
    return K::enter;
}

const std::array<int, 14>& plain_ending_keys() {
    static constexpr std::array<int, 14> codes{'+', '-', '/', '*', 'S', 's', 'R',
                                               'r', '=', '_', 'X', 'x', 'U', 'u'};
    return codes;
}

const std::array<int, 34>& extended_ending_keys() {
    // Built once, on the first call. The slots are 0 to 9 for F1 to F10, 10 to 19 for the Shift
    // row, 20 to 28 for the Alt row and 30 to 33 for the navigation keys.
    static const std::array<int, 34> codes = [] {
        std::array<int, 34> c{};
        for (int i = 0; i < 10; ++i) c[i] = keys::kF1 + i;
        for (int i = 0; i < 10; ++i) c[10 + i] = keys::kShiftF1 + i;
        for (int i = 0; i < 9; ++i) c[20 + i] = keys::kAltF1 + i;  // Alt+F10 ends nothing
        c[29] = 0;
        c[30] = keys::kHome;
        c[31] = keys::kPageDown;
        c[32] = keys::kPageUp;
        c[33] = keys::kEnd;
        return c;
    }();
    return codes;
}

std::optional<CalcKey> panel_key(int line, int label) {
    // Must come before the subtraction: label 0 would wrap to a huge unsigned index.
    if (label < 1 || label > 10) return std::nullopt;
    const auto i = static_cast<std::size_t>(label - 1);
    switch (line) {
        case 1:
            return kFunctionKeys[i];
        case 2:
            return kShiftKeys[i];
        case 3:
            if (label < 10) return kAltKeys[i];
            return std::nullopt;
        case 5: {
            constexpr std::array<K, 4> ops{K::add, K::subtract, K::multiply, K::divide};
            // The operators start in the second column, so label 2 has i = 1 and reads ops[0], the
            // plus.
            if (label >= 2 && label <= 5) return ops[i - 1];
            return std::nullopt;
        }
        case 6: {
            constexpr std::array<K, 4> entry{K::enter, K::equals, K::store, K::recall};
            if (label >= 2 && label <= 5) return entry[i - 1];
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::string key_label(CalcKey key, const DisplaySettings& display, AngleUnit angle_unit) {
    switch (key) {
        case K::decimals:
            return decimals_screen_token(display);
        case K::exponential:
            return exponential_screen_token(display);
        case K::printer:
            return printer_screen_token(display);
        case K::angle_unit:
            return std::string(screen_token(kAngleUnitTokens, angle_unit));
        default:
            return std::string(kLabels[static_cast<std::size_t>(key)]);
    }
}

// Only names that differ from the panel are listed; the rest, setting tokens included, follow
// key_label.
std::string tape_name(CalcKey key, const DisplaySettings& display, AngleUnit angle_unit) {
    switch (key) {
        case K::square_root:
            return "square root";
        case K::cube_root:
            return "cube root";
        case K::root:
            return "x root y";
        case K::divide:
            return "/";
        default:
            return key_label(key, display, angle_unit);
    }
}

}  // namespace miv
