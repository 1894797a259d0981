// A headless calculator: the visit runs on a screen model and a key script written as the
// user would read it ("2 + 3 =", "30 Enter S-F2"). Message boxes are answered by the keyboard
// itself and remembered, and the screen is kept as it was at the last key, before the Esc that
// ends the visit.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculator_visit.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"
#include "platform/text/cp437.h"
#include "screen/toolkit.h"

namespace miv {

// Key texts of a script: names (F1..F10, S-F1.., A-F1.., Home, PgUp, PgDn, End, Up, Down,
// Enter, Esc, Space) or characters typed one by one.
inline std::vector<std::string> script_keys(const std::string& script) {
    static const std::map<std::string, std::string> named = [] {
        std::map<std::string, std::string> m;
        for (int i = 1; i <= 10; ++i) {
            m["F" + std::to_string(i)] = extended_key(keys::kF1 + i - 1);
            m["S-F" + std::to_string(i)] = extended_key(keys::kShiftF1 + i - 1);
            m["A-F" + std::to_string(i)] = extended_key(keys::kAltF1 + i - 1);
        }
        m["Home"] = extended_key(keys::kHome);
        m["PgUp"] = extended_key(keys::kPageUp);
        m["PgDn"] = extended_key(keys::kPageDown);
        m["End"] = extended_key(keys::kEnd);
        m["Up"] = extended_key(keys::kUp);
        m["Down"] = extended_key(keys::kDown);
        m["Enter"] = "\r";
        m["Esc"] = "\x1b";
        m["Space"] = " ";
        return m;
    }();
    std::vector<std::string> out;
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        auto it = named.find(word);
        if (it != named.end()) {
            out.push_back(it->second);
        } else {
            for (char c : word) out.emplace_back(1, c);
        }
    }
    return out;
}

inline std::string screen_text(const ScreenModel& screen) {
    std::string all;
    for (int r = 1; r <= kScreenRows; ++r) all += screen.row_text(r) + "\n";
    return all;
}

class CalculatorKeyboard : public Keyboard {
public:
    explicit CalculatorKeyboard(const ScreenModel& screen) : screen_(screen) {}

    void play(const std::string& script) {
        for (auto& k : script_keys(script)) keys_.push_back(k);
    }

    std::string wait_key() override {
        const std::string now = screen_text(screen_);
        if (now.find("..press any key") != std::string::npos) {
            messages.push_back(now);
            return " ";
        }
        if (next_ < keys_.size()) return keys_[next_++];
        if (ended_) throw KeyScriptExhausted();
        ended_ = true;
        last_screen = screen_;
        return "\x1b";
    }
    std::optional<std::string> poll_key() override { return wait_key(); }

    bool showed(const std::string& message) const {
        for (const auto& m : messages) {
            if (m.find(message) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> messages;  // the screens with a message box up
    ScreenModel last_screen;            // as it was when the script had run out

private:
    const ScreenModel& screen_;
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

struct Calculator {
    ScreenModel screen;
    CalculatorKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};
    DisplaySettings display;
    AngleUnit angle_unit = AngleUnit::degrees;
    MemoryCells memory;
    DecimalNumber start;
    CalculatorContext context{tk, display, angle_unit, memory, start, "1.1"};

    Calculator() {
        tk.normal = Colors{14, 1};
        tk.set_normal_colors();
    }

    // Plays the script, then Esc; the visit's way out.
    CalculatorExit run(const std::string& script) {
        keyboard.play(script);
        return calculator_visit(context);
    }
    // Row r, columns first to last, as it was at the last key, trailing blanks cut.
    std::string shown(int row, int first = 1, int last = kScreenColumns) const {
        std::string bytes;
        for (int c = first; c <= last; ++c)
            bytes += static_cast<char>(keyboard.last_screen.char_at(row, c));
        std::string text = cp437_to_utf8(bytes);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // The Result box's value.
    std::string result() const { return shown(17, 15, 38); }
    bool lit(int row, int column) const {
        const Cell& cell = keyboard.last_screen.cell(row, column);
        const Colors h = tk.highlight();
        return cell.text == h.text && cell.background == h.background % 8;
    }
};

}  // namespace miv
