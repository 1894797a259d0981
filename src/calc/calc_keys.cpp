/*
 * Maps key codes and panel positions to CalcKey values, and those to their texts. The three row
 * tables serve both keyboard and panel: calc_key indexes them by distance from the row's first key
 * code and panel_key by label, so changing an entry moves the key and its label together. The
 * lists of ending keys are written separately and must be kept in step by hand. tape_name falls
 * back on key_label where it has no text of its own.
 */
#include "calc/calc_keys.h"

#include "platform/terminal/keyboard.h"

namespace miv {
namespace {

using K = CalcKey;

// Position is meaning: entry 0 is F1 and entry 9 is F10, so cube_root at entry 6 is F7.
constexpr std::array<K, 10> kFunctionKeys{K::clear,   K::clear_memory, K::decimals,  K::exponential,
                                          K::printer, K::square_root,  K::cube_root, K::root,
                                          K::ln,      K::log};
constexpr std::array<K, 10> kShiftKeys{K::hyp,    K::sin,  K::cos,   K::tan, K::angle_unit,
                                       K::square, K::cube, K::power, K::exp, K::ten_power};
// One entry shorter than the other rows, as Alt+F10 has no function; both readers of this table
// stop at nine.
constexpr std::array<K, 9> kAltKeys{K::archyp,     K::arcsin,    K::arccos,  K::arctan,     K::pi,
                                    K::reciprocal, K::factorial, K::percent, K::change_sign};

}  // namespace

// The flag is tested first, because a code is read as a character or as an extended key depending
// on it. A plain code is settled in the first switch and never reaches the row tables.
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
    // The range test also bounds the index: kF1 + 6 reads entry 6. This relies on the codes of a
    // row being consecutive.
    if (code >= keys::kF1 && code < keys::kF1 + 10) return kFunctionKeys[code - keys::kF1];
    if (code >= keys::kShiftF1 && code < keys::kShiftF1 + 10)
        return kShiftKeys[code - keys::kShiftF1];
    if (code >= keys::kAltF1 && code < keys::kAltF1 + 9) return kAltKeys[code - keys::kAltF1];
    // An extended key that matched nothing above acts as Enter.
    return K::enter;
}

// Letters are listed in both cases, since codes are compared as they are. "_" has no case of its
// own in calc_key and so comes back as enter.
const std::array<int, 14>& plain_ending_keys() {
    static constexpr std::array<int, 14> codes{'+', '-', '/', '*', 'S', 's', 'R',
                                               'r', '=', '_', 'X', 'x', 'U', 'u'};
    return codes;
}

const std::array<int, 34>& extended_ending_keys() {
    static const std::array<int, 34> codes = [] {
        // The loops fill slots 0 to 28 (10 + 10 + 9) and the single entries 29 to 33, which makes
        // 34. A longer row would shift every index after it and the array's size.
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
    // Refusing labels outside 1 to 10 first keeps label - 1 from wrapping round as an unsigned
    // index.
    if (label < 1 || label > 10) return std::nullopt;
    const auto i = static_cast<std::size_t>(label - 1);
    switch (line) {
        case 1:
            return kFunctionKeys[i];
        case 2:
            return kShiftKeys[i];
        case 3:
            // Label 10 would read one past the end of the nine Alt keys.
            if (label < 10) return kAltKeys[i];
            return std::nullopt;
        case 5: {
            constexpr std::array<K, 4> ops{K::add, K::subtract, K::multiply, K::divide};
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

// The symbols are single bytes of code page 437, not UTF-8, so each takes one character cell.
std::string key_label(CalcKey key, const DisplaySettings& display, AngleUnit angle_unit) {
    switch (key) {
        case K::store:
            return "SM";
        case K::recall:
            return "RM";
        case K::equals:
            return "=";
        case K::add:
            return "+";
        case K::subtract:
            return "-";
        case K::multiply:
            return "x";
        case K::divide:
            return "\xF6";  // ÷
        case K::clear:
            return "CLR";
        case K::clear_memory:
            return "CLRMEM";
        case K::decimals:
            return decimals_screen_token(display);
        case K::exponential:
            return exponential_screen_token(display);
        case K::printer:
            return printer_screen_token(display);
        case K::square_root:
            return "\xFB";  // √
        case K::cube_root:
            return "3\xFB";  // 3√
        case K::root:
            // The escape ends at y because y is no hex digit; a digit or a letter from a to f
            // there would be read as part of it.
            return "x\xFBy";  // x√y
        case K::ln:
            return "LN";
        case K::log:
            return "LOG";
        case K::hyp:
            return "HYP";
        case K::sin:
            return "SIN";
        case K::cos:
            return "COS";
        case K::tan:
            return "TAN";
        case K::angle_unit:
            return std::string(screen_token(kAngleUnitTokens, angle_unit));
        case K::square:
            return "x^2";
        case K::cube:
            return "x^3";
        case K::power:
            return "y^x";
        case K::exp:
            return "e^x";
        case K::ten_power:
            return "10^x";
        case K::archyp:
            return "ARCHYP";
        case K::arcsin:
            return "ARCSIN";
        case K::arccos:
            return "ARCCOS";
        case K::arctan:
            return "ARCTAN";
        case K::pi:
            return "\xE3";  // π
        case K::reciprocal:
            return "1/x";
        case K::factorial:
            return "n!";
        case K::percent:
            return "%";
        case K::change_sign:
            return "+/-";
        case K::enter:
            return "ENTER";
        case K::leave:
            // U has no label, and panel_key never returns it.
            return "";
    }
    return "";
}

// Keys not named here keep their panel text, so pi still comes out as its code page byte.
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
