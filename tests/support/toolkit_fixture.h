// A headless screen for toolkit and screen tests: the screen model, the fake keyboard and a
// toolkit over them, with helpers to read the screen back as UTF-8.
#pragma once

#include <ostream>
#include <string>

#include "platform/terminal/screen_model.h"
#include "platform/text/cp437.h"
#include "screen/toolkit.h"
#include "support/fake_keyboard.h"

namespace miv {

// Readable key results in test failures.
inline void PrintTo(const KeyResult& key, std::ostream* out) {
    static const char* const kEndings[] = {"none",  "enter",    "escape",
                                           "plain", "extended", "overflow"};
    *out << kEndings[static_cast<int>(key.ending)];
    if (key.ending == Ending::plain) *out << " '" << key.character << "'";
    if (key.ending == Ending::extended) *out << " " << key.scan_code;
}

struct HeadlessScreen {
    ScreenModel screen;
    FakeKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};

    // Row text from column first to last (inclusive), as UTF-8.
    std::string text(int row, int first = 1, int last = kScreenColumns) const {
        std::string bytes;
        for (int c = first; c <= last; ++c) bytes += static_cast<char>(screen.char_at(row, c));
        return cp437_to_utf8(bytes);
    }
    bool highlighted(int row, int column) const {
        const Cell& cell = screen.cell(row, column);
        const Colors h = tk.highlight();
        return cell.text == h.text && cell.background == h.background % 8;
    }
    bool normal(int row, int column) const {
        const Cell& cell = screen.cell(row, column);
        return cell.text == tk.normal.text && cell.background == tk.normal.background;
    }
    void press(int scan_code) { keyboard.press(scan_code); }
    void press_char(char c) { keyboard.push(Key::ordinary(c)); }
};

}  // namespace miv
