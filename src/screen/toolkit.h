// The screen toolkit's state: the window stack, the colours every print falls back to, the key
// cell and the bar item table. One Toolkit lives in the application and is passed by reference
// to every toolkit operation.
#pragma once

#include <array>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen_model.h"

namespace miv {

constexpr int kMaxWindows = 15;
constexpr int kMaxSavedRows = 25;
constexpr int kBarItemSlots = 26;

// Text colour 0-16 (16 and above blink) on background colour 0-7.
struct Colours {
    int text = 7;
    int background = 0;
};

// One window as it was opened. Entries stay in the table after the window is closed.
struct WindowEntry {
    int column = 0;         // screen column of the frame's left edge
    int row = 0;            // screen row of the frame's top edge
    int width = 0;          // including both frame columns
    int height = 0;         // including both frame rows
    std::string save_flag;  // "yes" when the screen under it was saved; "no" or empty otherwise
};

struct WindowStack {
    int level = 0;  // open windows; the topmost window has this number
    std::array<WindowEntry, kMaxWindows + 1> table{};  // levels 1..15
    // Characters (not colours) of the row segments under saving windows, slots 1..25.
    std::array<std::string, kMaxSavedRows + 1> saved_rows{};
    int stack_pointer = 1;  // next free slot

    const WindowEntry& entry(int win) const { return table[static_cast<std::size_t>(win)]; }
};

struct Toolkit {
    Toolkit(ScreenModel& screen_model, Keyboard& keys) : screen(screen_model), keyboard(keys) {}

    ScreenModel& screen;
    Keyboard& keyboard;
    WindowStack windows;
    Colours normal;        // from the configuration
    std::string key_cell;  // the key that ended the last menu, list or entry
    std::array<std::string, kBarItemSlots + 1> bar_items{};  // items 1..26 for bar_menu

    // Highlight = normal with text and background swapped.
    Colours highlight() const { return Colours{normal.background, normal.text}; }
    void set_normal_colors() { screen.set_colors(normal.text, normal.background); }
    void set_highlight_colors() {
        const Colours h = highlight();
        screen.set_colors(h.text, h.background);
    }
};

}  // namespace miv
