// A headless calculator: the visit runs on a screen model and a key script written as the
// user would read it ("2 + 3 =", "30 Enter S-F2"). Message boxes are answered by the keyboard
// itself and remembered, and the screen is kept as it was at the last key, before the Esc that
// ends the visit.
#pragma once

#include <string>

#include "calc/calculator_visit.h"
#include "platform/terminal/screen_model.h"
#include "platform/text/cp437.h"
#include "screen/toolkit.h"
#include "support/fake_keyboard.h"

namespace miv {

struct Calculator {
    ScreenModel screen;
    FakeKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};
    DisplaySettings display;
    AngleUnit angle_unit = AngleUnit::degrees;
    MemoryCells memory;
    DecimalNumber start;
    CalculatorContext context{tk, display, angle_unit, memory, start, "1.1"};

    Calculator() {
        keyboard.answer_messages();
        keyboard.escape_at_end();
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
