// The screen toolkit's state: the window stack, the colors every print falls back to, the key
// cell and the bar item table. One Toolkit lives in the application and is passed by reference
// to every toolkit operation.
//
// Keys come in two types:
//   Key        one key as read_key returns it: Key::kind (ordinary or extended) and code.
//              key.is('q'), key.is(keys::kEnter), key.is_extended(keys::kUp).
//   KeyResult  what ended a menu, list or entry, kept in tk.key_cell:
//              KeyResult::enter(), escape(), plain('Q'), extended(keys::kF1), overflow().
//              Compare with ==, or switch on key_cell.ending.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"

namespace miv {

constexpr int kMaxWindows = 15;
constexpr int kMaxSavedRows = 25;
constexpr int kBarItemSlots = 26;

// Text color 0-16 (16 and above blink) on background color 0-7.
struct Colors {
    int text = 7;
    int background = 0;
};

enum class KeyKind { ordinary, extended };

// One key: an ordinary key's character code (0-255), or an extended key's scan code.
struct Key {
    KeyKind kind = KeyKind::ordinary;
    int code = 0;

    bool is(char c) const {
        return kind == KeyKind::ordinary && code == static_cast<unsigned char>(c);
    }
    bool is_extended(int scan_code) const { return kind == KeyKind::extended && code == scan_code; }
    char character() const { return static_cast<char>(code); }
    // The key text the keyboard delivers: one character, or NUL and the scan code.
    std::string text() const;
    static Key from_text(const std::string& key_text);
    bool operator==(const Key&) const = default;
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
    erasable,  // nothing saved; close_window with Erase::yes blanks it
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

    const WindowEntry& entry(int win) const { return table[static_cast<std::size_t>(win)]; }
};

struct Toolkit {
    Toolkit(ScreenModel& screen_model, Keyboard& keys) : screen(screen_model), keyboard(keys) {}

    ScreenModel& screen;
    Keyboard& keyboard;
    WindowStack windows;
    Colors normal;       // from the configuration
    KeyResult key_cell;  // what ended the last menu, list or entry
    std::array<std::string, kBarItemSlots + 1> bar_items{};  // items 1..26 for bar_menu

    // Highlight = normal with text and background swapped.
    Colors highlight() const { return Colors{normal.background, normal.text}; }
    void set_normal_colors() { screen.set_colors(normal.text, normal.background); }
    void set_highlight_colors() {
        const Colors h = highlight();
        screen.set_colors(h.text, h.background);
    }
};

}  // namespace miv
