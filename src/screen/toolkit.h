// The screen toolkit's state: the window stack and the colors every print falls back to. One
// Toolkit lives in the application and is passed by reference to every toolkit operation.
//
// Keys come in two types:
//   Key        one key as read_key returns it (platform/terminal/keyboard.h).
//   KeyResult  how a menu, list, entry or picker ended, returned in its result:
//              KeyResult::enter(), escape(), plain('Q'), extended(keys::kF1), overflow().
//              Compare with ==, or switch on ending.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"

namespace miv {

constexpr int kMaxWindows = 15;
constexpr int kMaxSavedRows = 25;
constexpr int kBarItemSlots = 26;  // a bar menu shows at most this many items

// A cell on the screen, or inside a window where an operation says window-relative: columns
// and rows count from 1.
struct At {
    int column = 1;
    int row = 1;
};

// A rectangle's size in cells.
struct Size {
    int columns = 0;
    int rows = 0;
};

// How a menu, list, entry or key wait ended. none: nothing has ended yet.
enum class Ending { none, enter, escape, plain, extended, overflow };

struct KeyResult {
    Ending ending = Ending::none;
    char character = 0;  // the key of a plain ending (a letter, a digit, ...)
    int scan_code = 0;   // the key of an extended ending

    static KeyResult enter() { return {Ending::enter}; }
    static KeyResult escape() { return {Ending::escape}; }
    static KeyResult plain(char c) { return {Ending::plain, c}; }
    static KeyResult extended(int scan_code) { return {Ending::extended, 0, scan_code}; }
    static KeyResult overflow() { return {Ending::overflow}; }
    // Enter and Esc as themselves, any other key as a plain or extended ending.
    static KeyResult of(const Key& key);

    bool operator==(const KeyResult&) const = default;
};

// What becomes of the screen under a window when it closes.
enum class SaveUnder {
    none,      // nothing saved; the window stays standing when it closes
    erasable,  // nothing saved; its guard (or close_window with Erase::yes) blanks it
    saved,     // the screen under it is saved, and restored when it closes
};

// One window as it was opened. Entries stay in the table after the window is closed.
struct WindowEntry {
    int column = 0;  // screen column of the frame's left edge
    int row = 0;     // screen row of the frame's top edge
    int width = 0;   // including both frame columns
    int height = 0;  // including both frame rows
    SaveUnder save_flag = SaveUnder::none;
};

struct WindowStack {
    int level = 0;  // open windows; the topmost window has this number
    std::array<WindowEntry, kMaxWindows + 1> table{};  // levels 1..15
    // Characters (not colors) of the row segments under saving windows, slots 1..25.
    std::array<std::string, kMaxSavedRows + 1> saved_rows{};
    int stack_pointer = 1;  // next free slot
    // Which opening each level holds, so a window guard never closes a later window that got
    // its number again.
    std::array<unsigned, kMaxWindows + 1> opening{};
    unsigned openings = 0;

    const WindowEntry& entry(int win) const { return table[static_cast<std::size_t>(win)]; }
};

struct Toolkit {
    Toolkit(ScreenModel& screen_model, Keyboard& keys) : screen(screen_model), keyboard(keys) {}

    ScreenModel& screen;
    Keyboard& keyboard;
    WindowStack windows;
    Colors normal;  // from the configuration

    // Highlight = normal with text and background swapped.
    Colors highlight() const { return Colors{normal.background, normal.text}; }
    void set_normal_colors() { screen.set_colors(normal); }
    void set_highlight_colors() { screen.set_colors(highlight()); }
};

}  // namespace miv
