// A REFER or FILES screen headless in a fresh folder: keys with checks between them, and the
// screen read back as the user sees it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/terminal/screen_model.h"
#include "platform/text/cp437.h"
#include "screen/toolkit.h"
#include "support/fake_keyboard.h"
#include "support/temp_dir.h"

namespace miv {

struct ScreenTest : ::testing::Test {
    TempDir dir;
    ScreenModel screen;
    FakeKeyboard keyboard;
    Toolkit tk{screen, keyboard};

    void key(char c) { keyboard.push(std::string(1, c)); }
    void press(int scan_code) { keyboard.push(extended_key(scan_code)); }
    void down(int times) {
        for (int i = 0; i < times; ++i) press(keys::kDown);
    }
    void then(std::function<void()> f) { keyboard.check(std::move(f)); }

    // Row text from column first to last, trailing blanks dropped, as UTF-8.
    std::string text(int row, int first = 1, int last = kScreenColumns) const {
        std::string bytes;
        for (int c = first; c <= last; ++c) bytes += static_cast<char>(screen.char_at(row, c));
        bytes.erase(bytes.find_last_not_of(' ') + 1);
        return cp437_to_utf8(bytes);
    }
    bool highlighted(int row, int column) const {
        const Cell& cell = screen.cell(row, column);
        return cell.text == tk.normal.background && cell.background == tk.normal.text;
    }
};

}  // namespace miv
