#include "numbers/enter_number.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formats/decimal_reading.h"
#include "numbers/show_number.h"
#include "numbers/typed_number.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

bool contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

class Field {
public:
    Field(Toolkit& tk, const NumberEntry& entry, EnteredNumber& result)
        : tk_(tk),
          entry_(entry),
          result_(result),
          before_(entry.column + static_cast<int>(entry.prompt.size())),
          length_(std::max(entry.field_length, 0)) {}

    void draw() {
        if (!entry_.prompt.empty()) print(entry_.column + 1, entry_.prompt, Highlight::no);
        print(before_, " ", Highlight::no);
        print(before_ + 1, std::string(static_cast<std::size_t>(length_), ' '), Highlight::yes);
        if (!entry_.preset.empty()) print(before_ + 1, entry_.preset, Highlight::yes);
    }

    // Returns false when the field is full: the character is ignored without a bell.
    bool accept(char c) {
        if (typed.empty())
            print(before_ + 1, std::string(static_cast<std::size_t>(length_), ' '), Highlight::yes);
        if (static_cast<int>(typed.size()) + 1 > length_) return false;
        typed += c;
        print(before_ + static_cast<int>(typed.size()), std::string(1, c), Highlight::yes);
        return true;
    }

    void erase() {
        if (typed.empty()) return;
        print(before_ + static_cast<int>(typed.size()), " ", Highlight::yes);
        const char gone = typed.back();
        typed.pop_back();
        if (gone == '.') point = false;
        // The sign slot belongs to an "E" that is again the last character, and only to it.
        if (gone == 'E') sign_pending = false;
        if (!typed.empty() && typed.back() == 'E') sign_pending = true;
    }

    // False, with the bell, for a text that is refused rather than read as something else.
    bool finish(const DisplaySettings& display) {
        std::string text = !typed.empty() && typed.front() == 'E' ? "1" : "";
        text += typed;
        if (text.empty()) text = entry_.preset;
        const TypedNumber read = read_typed_number(
            text, {.fractions = entry_.fractions, .decimal_comma = entry_.decimal_comma});
        bool overflow = read.status == TypedNumberStatus::out_of_range;
        DecimalNumber number = read.number;
        // A comma, a blank or a "/" that does not make a number ("3 3", half a mixed number) is
        // refused; only what the standard reading takes as a start ("-", "1E") is read on.
        if (read.status == TypedNumberStatus::two_points ||
            (read.status == TypedNumberStatus::no_number &&
             text.find_first_of(", /") != std::string::npos)) {
            tk_.screen.bell();
            return false;
        }
        if (read.status == TypedNumberStatus::no_number) {
            // What the standard reading makes of the rest: "-" and "." are 0, "1E" is 1.
            const DecimalReading reading = read_decimal(text);
            overflow = reading.out_of_range || !std::isfinite(reading.value);
            number = decimal_from_text(text);
        }
        if (overflow) number = {};
        result_.value = number.value();
        result_.number = number;
        result_.text = text;
        result_.key = overflow ? KeyResult::overflow() : KeyResult::of(result_.last_key);
        print(before_, std::string(static_cast<std::size_t>(length_ + 3), ' '), Highlight::no);
        window_locate(tk_, *entry_.window, At{before_, entry_.row});
        show_number(tk_.screen, display, result_.value);
        return true;
    }

    // A blank and a "/" go into a fraction ("3 3/8"), each once and right after a digit.
    bool fraction_may_take(char c) const {
        if (!entry_.fractions || typed.empty() || typed.back() < '0' || typed.back() > '9') {
            return false;
        }
        if (typed.find('/') != std::string::npos) return false;
        return c == '/' || typed.find(' ') == std::string::npos;
    }

    std::string typed;
    bool point = false;
    bool sign_pending = false;

private:
    void print(int column, const std::string& text, Highlight highlight) {
        window_print(tk_, *entry_.window, column, entry_.row, text, highlight);
    }

    Toolkit& tk_;
    const NumberEntry& entry_;
    EnteredNumber& result_;
    int before_;  // the cell in front of the field, where the number's sign lands at the end
    int length_;
};

}  // namespace

EnteredNumber enter_number(Toolkit& tk, const DisplaySettings& display, const NumberEntry& entry) {
    EnteredNumber result;
    Field field(tk, entry, result);
    field.draw();

    for (bool done = false; !done;) {
        result.last_key = read_key(tk);
        const int code = result.last_key.code;
        const bool plain = result.last_key.kind == KeyKind::ordinary;
        const char c = result.last_key.character();

        if (plain && entry.field_length == 1) {  // a one-key prompt: the key is the answer
            result.key = KeyResult::plain(c);
            break;
        }
        if (plain) {
            if (code == keys::kEnter) {
                done = field.finish(display);
            } else if (code == keys::kBackspace) {
                field.erase();
            } else if (code == keys::kEscape) {
                result.key = KeyResult::escape();
                done = true;
            } else if ((c == '+' || c == '-') && field.typed.empty() && entry.first_sign) {
                field.accept(c);
            } else if (c >= '0' && c <= '9') {
                // The sign slot is only right after the E: a sign after the exponent's digits
                // is an operator (1E5-3 in the calculator) or a mistake.
                if (field.accept(c)) field.sign_pending = false;
            } else if (c == '.' && !field.point) {
                if (field.accept(c)) {
                    field.point = true;
                    field.sign_pending = false;
                }
            } else if (c == ',') {
                // A decimal point or a thousands separator: which one, the digits after it tell.
                if (field.accept(c)) field.sign_pending = false;
            } else if ((c == ' ' || c == '/') && field.fraction_may_take(c)) {
                field.accept(c);
            } else if (c == 'E' || c == 'e') {
                if (field.accept('E')) field.sign_pending = true;
            } else if ((c == '+' || c == '=' || c == '-') && field.sign_pending) {
                // "=" shares its key with "+"; kept as "=" it would end the reading before
                // the exponent and silently drop it.
                if (field.accept(c == '=' ? '+' : c)) field.sign_pending = false;
            } else if (contains(entry.plain_ending_keys, code)) {
                done = field.finish(display);
            } else {
                tk.screen.bell();
            }
        } else {
            if (code == keys::kLeft) {
                field.erase();
            } else if (contains(entry.extended_ending_keys, code)) {
                done = field.finish(display);
            } else if (code == keys::kDelete) {
                field.erase();
            } else {
                tk.screen.bell();
            }
        }
    }

    tk.set_normal_colors();
    return result;
}

}  // namespace miv
