// The bytes that bring a terminal from what it shows to what the screen model holds: only the
// cells that changed, the cursor moved the cheapest way, colors set once for a run of cells in
// one combined sequence and never reset between updates. Pure: the terminal presenter writes
// what this returns, and tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen_model.h"

namespace miv {

// What the terminal can do, from its terminfo entry (strings as terminfo holds them).
struct TerminalAbilities {
    bool utf8 = true;            // glyphs as UTF-8; else ASCII and the line-drawing set
    int colors = 16;             // 16, 8 (bright text as bold) or 0 (reverse for backgrounds)
    std::string cursor_address;  // cup
    std::string column_address;  // hpa; empty when the terminal has none
    std::string clear_screen;    // clear
    std::string enter_line_drawing, exit_line_drawing;  // smacs, rmacs
    // The byte the alternate set shows for each VT100 line-drawing letter; 0: use the ASCII
    // look-alike instead.
    std::array<char, 128> line_drawing{};
    bool last_cell_scrolls = false;    // writing the bottom-right cell scrolls (am without xenl)
    bool back_color_erase = false;     // bce: clearing fills with the current background
    std::string clear_to_end_of_line;  // el
    bool repeat_glyph = false;         // rep in the ECMA-48 form: the glyph, then CSI n-1 b
    // NO_COLOR: the terminal's own colors; highlighted cells in reverse video and bold.
    bool no_color = false;
};

// What one update changed, for the screen benchmark.
struct UpdateCount {
    int cells = 0;
    int rows = 0;
    int bells = 0;  // rings of the model's bell since the last update, each to be sounded once
};

class TerminalOutput {
public:
    explicit TerminalOutput(TerminalAbilities abilities) : abilities_(std::move(abilities)) {}

    // The bytes for the cells that differ from what was sent last, then the cursor placed when
    // it is visible. With repaint (or after forget) the screen is cleared and drawn whole.
    std::string update(const ScreenModel& screen, bool repaint);
    // Someone else wrote to the terminal: nothing of it is known until the next repaint.
    void forget() { known_ = false; }
    // The terminal's size. A larger terminal shows the screen in its middle, and clearing in
    // MIV's colors is only done where it covers no more than the 80 x 25 screen.
    void set_size(int rows, int columns);
    const UpdateCount& last_count() const { return count_; }
    // The bytes that show the lines (ASCII) from the top left of the whole terminal, cleared in
    // its own colors, instead of the screen: nothing of what was shown before stays, and the
    // next update draws the screen whole.
    std::string notice(const std::vector<std::string>& lines);

private:
    struct Pen {
        int fg = -1, bg = -1;  // the terminal's color numbers; -1 unknown
        bool bold = false, blink = false, reverse = false;
        bool operator==(const Pen&) const = default;
    };
    // What the terminal is sent for a character byte.
    struct Glyph {
        char text[4] = {};
        std::uint8_t size = 0;
        bool line_drawing = false;  // from the terminal's line-drawing set
        bool one_cell = true;       // never drawn wider than one cell
        std::string_view view() const { return {text, size}; }
    };
    const Pen& pen_for(const Cell& cell) {
        if (cell.text >= 32 || cell.background >= 8) {
            odd_pen_ = work_out_pen(cell);
            return odd_pen_;
        }
        if (!pens_known_) learn_pens();
        return pens_[static_cast<std::size_t>(cell.text * 8 + cell.background)];
    }
    Pen work_out_pen(const Cell& cell) const;
    void learn_pens();
    // Writing the bottom-right cell would scroll: only where it is the terminal's own.
    bool last_cell_scrolls() const { return abilities_.last_cell_scrolls && exact_size_; }
    const Glyph& glyph(const Cell& cell) {
        if (!glyphs_known_) learn_glyphs();
        return glyphs_[cell.ch];
    }
    void learn_glyphs();
    const std::string& column_jump(int column);
    const std::string& cursor_jump(int row, int column);
    void move_to(std::string& out, int row, int column);
    void set_pen(std::string& out, const Pen& pen);
    void put_cell(std::string& out, int row, int column, const Cell& cell);
    int put_run(std::string& out, const ScreenModel& screen, int row, int column);
    bool clear_row_tail(std::string& out, const ScreenModel& screen, int row, int column);
    void clear_all(std::string& out, const ScreenModel& screen);

    TerminalAbilities abilities_;
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> shown_{};  // as the terminal shows it
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> model_{};  // the model last time
    bool exact_size_ = true;
    int terminal_rows_ = kScreenRows, terminal_columns_ = kScreenColumns;
    int row_offset_ = 0, column_offset_ = 0;  // where the screen's top left is on the terminal
    // The model's current colors at the last update: between keys they are the normal colors,
    // which tell a highlight from plain text without color.
    int normal_text_ = 7, normal_background_ = 0;
    bool known_ = false;  // shown_ is what the terminal shows
    Pen pen_;             // what the terminal draws with now
    bool pen_known_ = false;
    bool in_line_drawing_ = false;
    int row_ = 0, column_ = 0;  // where the terminal's cursor is; 0: unknown
    UpdateCount count_;
    int bells_seen_ = 0;  // the model's bell count at the last update
    // Worked out once, not for every cell drawn: the pen of each color pair (again when the
    // normal colors change), the glyph of each byte (on the first update, when main has set the
    // locale that tells a glyph's width), and each jump as formatted (empty: not yet).
    std::array<Pen, std::size_t{32} * 8> pens_{};  // by text color (0-31) and background (0-7)
    bool pens_known_ = false;
    Pen odd_pen_;  // for a cell outside those colors
    std::array<Glyph, 256> glyphs_{};
    bool glyphs_known_ = false;
    std::array<std::string, kScreenColumns> column_jumps_{};
    std::array<std::string, std::size_t{kScreenRows} * kScreenColumns> cursor_jumps_{};
};

// A terminfo string with its padding marks ($<...>) removed: a terminal emulator needs none.
std::string without_padding(const std::string& capability);

}  // namespace miv
