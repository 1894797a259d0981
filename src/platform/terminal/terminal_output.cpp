#include "platform/terminal/terminal_output.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/terminal/terminal_glyphs.h"
#include "platform/text/cp437.h"

namespace miv {
namespace {

// PC color numbers to ANSI ones: the PC counts blue, green, cyan, red; ANSI red first.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string format(const std::string& capability, int a, int b = 0) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), a, b);
    return text == nullptr ? std::string() : without_padding(text);
}

bool blank(const Cell& cell) {
    return cell.ch == ' ' || cell.ch == 0;
}

}  // namespace

std::string without_padding(const std::string& capability) {
    std::string out;
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            std::size_t end = capability.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

void TerminalOutput::set_size(int rows, int columns) {
    exact_size_ = rows == kScreenRows && columns == kScreenColumns;
    terminal_rows_ = rows;
    terminal_columns_ = columns;
    const int row_offset = std::max(0, (rows - kScreenRows) / 2);
    const int column_offset = std::max(0, (columns - kScreenColumns) / 2);
    if (row_offset != row_offset_ || column_offset != column_offset_) {
        known_ = false;
        column_jumps_.fill({});
        cursor_jumps_.fill({});
    }
    row_offset_ = row_offset;
    column_offset_ = column_offset;
}

const std::string& TerminalOutput::column_jump(int column) {
    std::string& jump = column_jumps_[static_cast<std::size_t>(column - 1)];
    if (jump.empty()) jump = format(abilities_.column_address, column - 1 + column_offset_);
    return jump;
}

const std::string& TerminalOutput::cursor_jump(int row, int column) {
    std::string& jump = cursor_jumps_[static_cast<std::size_t>(row - 1) * kScreenColumns +
                                      static_cast<std::size_t>(column - 1)];
    if (jump.empty()) {
        jump =
            format(abilities_.cursor_address, row - 1 + row_offset_, column - 1 + column_offset_);
    }
    return jump;
}

void TerminalOutput::learn_pens() {
    for (int text = 0; text < 32; ++text) {
        for (int background = 0; background < 8; ++background) {
            pens_[static_cast<std::size_t>(text) * 8 + static_cast<std::size_t>(background)] =
                work_out_pen(Cell{' ', static_cast<std::uint8_t>(text),
                                  static_cast<std::uint8_t>(background)});
        }
    }
    pens_known_ = true;
}

TerminalOutput::Pen TerminalOutput::work_out_pen(const Cell& cell) const {
    Pen pen;
    const int fg = cell.text & 15;
    pen.blink = cell.text >= 16;
    if (abilities_.no_color) {
        // A cell in other colors than the normal ones is a highlight where its background
        // differs, or where its text takes the normal background (the swap of a pair whose
        // colors fold to one background).
        const int normal_fg = normal_text_ & 15;
        const bool plain = fg == normal_fg && cell.background == normal_background_;
        const bool highlight =
            !plain && (cell.background != normal_background_ || fg == normal_background_);
        pen.reverse = pen.bold = highlight;
    } else if (abilities_.colors == 16) {
        pen.fg = fg;
        pen.bg = cell.background & 7;
    } else if (abilities_.colors == 8) {
        pen.fg = fg & 7;
        pen.bg = cell.background & 7;
        pen.bold = fg >= 8;
    } else {
        pen.bold = fg >= 8;
        pen.reverse = cell.background != 0;
    }
    return pen;
}

void TerminalOutput::learn_glyphs() {
    for (int byte = 0; byte < 256; ++byte) {
        const auto ch = static_cast<std::uint8_t>(byte);
        Glyph& g = glyphs_[ch];
        std::string text;
        if (ch == 0) {
            text = " ";
        } else if (abilities_.utf8) {
            text = utf8_encode(cp437_to_unicode(ch));
            g.one_cell = ::wcwidth(static_cast<wchar_t>(cp437_to_unicode(ch))) == 1;
        } else if (auto letter = line_drawing_letter(ch);
                   letter && abilities_.line_drawing[static_cast<unsigned char>(*letter) & 127]) {
            text =
                std::string(1, abilities_.line_drawing[static_cast<unsigned char>(*letter) & 127]);
            g.line_drawing = true;
        } else {
            text = std::string(1, ascii_lookalike(ch));
        }
        g.size = static_cast<std::uint8_t>(std::min(text.size(), sizeof g.text));
        std::memcpy(g.text, text.data(), g.size);
    }
    glyphs_known_ = true;
}

void TerminalOutput::move_to(std::string& out, int row, int column) {
    if (row_ == row && column_ == column) return;
    const std::string* jump = nullptr;
    if (row_ == row && !abilities_.column_address.empty()) jump = &column_jump(column);
    if (jump == nullptr || jump->empty()) jump = &cursor_jump(row, column);
    // A short gap of cells that are already right is cheaper written again than jumped over.
    if (row_ == row && column_ > 0 && column_ < column &&
        static_cast<std::size_t>(column - column_) < jump->size()) {
        bool rewrite = true;
        for (int c = column_; c < column && rewrite; ++c) {
            const Cell& cell = shown_[row - 1][c - 1];
            const Glyph& g = glyph(cell);
            rewrite = !(cell.ch == 0xff && cell.text == 0xff) &&  // unknown since the last clear
                      pen_known_ && pen_for(cell) == pen_ && g.line_drawing == in_line_drawing_ &&
                      g.size == 1;
        }
        if (rewrite) {
            for (int c = column_; c < column; ++c) out += glyph(shown_[row - 1][c - 1]).text[0];
            column_ = column;
            return;
        }
    }
    out += *jump;
    row_ = row;
    column_ = column;
}

void TerminalOutput::set_pen(std::string& out, const Pen& pen) {
    if (pen_known_ && pen == pen_) return;
    std::string codes;
    auto add = [&codes](int code) {
        if (!codes.empty()) codes += ';';
        codes += std::to_string(code);
    };
    // An attribute is switched off by starting afresh, which every terminal understands.
    bool fresh = !pen_known_ || (pen_.bold && !pen.bold) || (pen_.blink && !pen.blink) ||
                 (pen_.reverse && !pen.reverse);
    if (fresh) add(0);
    if (pen.bold && (fresh || !pen_.bold)) add(1);
    if (pen.blink && (fresh || !pen_.blink)) add(5);
    if (pen.reverse && (fresh || !pen_.reverse)) add(7);
    if (pen.fg >= 0 && (fresh || pen.fg != pen_.fg)) {
        add(pen.fg >= 8 ? 90 + kAnsi[pen.fg - 8] : 30 + kAnsi[pen.fg]);
    }
    if (pen.bg >= 0 && (fresh || pen.bg != pen_.bg)) add(40 + kAnsi[pen.bg]);
    out += "\x1b[" + codes + "m";
    pen_ = pen;
    pen_known_ = true;
}

void TerminalOutput::put_cell(std::string& out, int row, int column, const Cell& cell) {
    move_to(out, row, column);
    set_pen(out, pen_for(cell));
    const Glyph& g = glyph(cell);
    if (g.line_drawing != in_line_drawing_) {
        out += g.line_drawing ? abilities_.enter_line_drawing : abilities_.exit_line_drawing;
        in_line_drawing_ = g.line_drawing;
    }
    out += g.view();
    shown_[row - 1][column - 1] = cell;
    // After the last column the cursor waits to wrap; a glyph the terminal may draw wide moves
    // it further than one cell. Either way the next cell needs a jump.
    if (column == kScreenColumns || !g.one_cell) {
        row_ = column_ = 0;
    } else {
        column_ = column + 1;
    }
}

// A run of equal ASCII cells (blanks above all) as the character once and the terminal's repeat;
// returns the cells drawn, 0 when the run is too short to gain by it.
int TerminalOutput::put_run(std::string& out, const ScreenModel& screen, int row, int column) {
    if (!abilities_.repeat_glyph) return 0;
    const Cell& cell = screen.cell(row, column);
    const Glyph& g = glyph(cell);
    // Terminals that take the repeat (tmux among them) may repeat an ASCII character only; a
    // frame's long edge is not measured again for each of its cells.
    if (g.size != 1 || static_cast<unsigned char>(g.text[0]) >= 0x80 || g.line_drawing) return 0;
    int last = column;
    const int end = row == kScreenRows && last_cell_scrolls() ? kScreenColumns - 1 : kScreenColumns;
    while (last < end && screen.cell(row, last + 1) == cell) ++last;
    const int count = last - column + 1;
    // The repeat takes at least 4 bytes after the character: shorter runs never gain.
    if (count <= 5) return 0;
    const std::string repeat = "\x1b[" + std::to_string(count - 1) + "b";
    if (1 + repeat.size() >= static_cast<std::size_t>(count)) return 0;
    put_cell(out, row, column, cell);
    if (row_ == 0) return 0;  // a glyph the terminal may draw wide: no repeat
    out += repeat;
    for (int c = column; c <= last; ++c) shown_[row - 1][c - 1] = cell;
    if (last == kScreenColumns) {
        row_ = column_ = 0;
    } else {
        column_ = last + 1;
    }
    return count;
}

// With bce, the rest of a row that is blank in one background is one clear-to-end-of-line.
bool TerminalOutput::clear_row_tail(std::string& out, const ScreenModel& screen, int row,
                                    int column) {
    if (!abilities_.back_color_erase || abilities_.clear_to_end_of_line.empty() || !exact_size_ ||
        column > kScreenColumns - 4) {
        return false;
    }
    const Cell& first = screen.cell(row, column);
    if (!blank(first)) return false;
    int to_draw = 0;
    for (int c = column; c <= kScreenColumns; ++c) {
        const Cell& cell = screen.cell(row, c);
        if (cell != first) return false;
        if (cell != shown_[row - 1][c - 1]) ++to_draw;
    }
    // Worth it only where it saves more than the few bytes it costs.
    if (to_draw < 4) return false;
    move_to(out, row, column);
    set_pen(out, pen_for(first));
    if (in_line_drawing_) {
        out += abilities_.exit_line_drawing;
        in_line_drawing_ = false;
    }
    out += without_padding(abilities_.clear_to_end_of_line);
    for (int c = column; c <= kScreenColumns; ++c) shown_[row - 1][c - 1] = first;
    return true;
}

// Clears the terminal. With bce, and a terminal no larger than the screen, it is cleared in
// the background most blanks have, and those need no drawing; else every cell is drawn.
void TerminalOutput::clear_all(std::string& out, const ScreenModel& screen) {
    row_ = column_ = 0;
    pen_known_ = false;
    in_line_drawing_ = false;
    // The blank most cells hold (a color pair: text 0-31 on background 0-7).
    std::array<int, std::size_t{32} * 8> blanks{};
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) {
            const Cell& cell = screen.cell(r, c);
            if (cell.ch == ' ') ++blanks[(cell.text & 31) * 8 + (cell.background & 7)];
        }
    }
    int most = 7 * 8;
    for (int pair = 0; pair < 32 * 8; ++pair) {
        if (blanks[pair] > blanks[most]) most = pair;
    }
    Cell fill{' ', static_cast<std::uint8_t>(most / 8), static_cast<std::uint8_t>(most % 8)};
    const bool colored = abilities_.back_color_erase && exact_size_;
    // Else the terminal's own colors: a terminal with bce would clear in the last ones used.
    set_pen(out, colored ? pen_for(fill) : Pen{});
    out += without_padding(abilities_.clear_screen);
    // The clear homes the terminal's cursor, which is the screen's top left only without margin.
    const bool home = row_offset_ == 0 && column_offset_ == 0;
    row_ = column_ = home ? 1 : 0;
    // Without bce the cleared cells have the terminal's own colors, which only drawing fixes.
    Cell unknown{0xff, 0xff, 0xff};
    for (auto& row : shown_) row.fill(colored ? fill : unknown);
}

std::string TerminalOutput::notice(const std::vector<std::string>& lines) {
    std::string out;
    pen_known_ = false;
    set_pen(out, Pen{});  // the terminal's own colors, which a clear with bce then takes
    if (in_line_drawing_) out += abilities_.exit_line_drawing;
    in_line_drawing_ = false;
    const bool clears = !abilities_.clear_screen.empty();
    if (clears) out += without_padding(abilities_.clear_screen);
    // Without a clear, every cell is written: a blank row stays blank, a line is padded to the
    // right edge (not the bottom-right cell, where writing could scroll).
    const int rows = clears ? static_cast<int>(lines.size()) : terminal_rows_;
    for (int row = 0; row < rows; ++row) {
        std::string text = row < static_cast<int>(lines.size()) ? lines[row] : std::string();
        if (static_cast<int>(text.size()) > terminal_columns_) text.resize(terminal_columns_);
        if (!clears) {
            const int width = terminal_columns_ - (row == terminal_rows_ - 1 ? 1 : 0);
            if (static_cast<int>(text.size()) < width) text.resize(width, ' ');
        }
        out += format(abilities_.cursor_address, row, 0) + text;
    }
    known_ = false;
    row_ = column_ = 0;
    return out;
}

std::string TerminalOutput::update(const ScreenModel& screen, bool repaint) {
    std::string out;
    out.reserve(4096);  // a whole screen of text in colors, without growing on the way
    count_ = {};
    count_.bells = std::max(0, screen.bell_count() - bells_seen_);
    bells_seen_ = screen.bell_count();
    if (screen.text_color() != normal_text_ || screen.background_color() != normal_background_) {
        normal_text_ = screen.text_color();
        normal_background_ = screen.background_color();
        // Without color, which cells count as highlights has changed.
        if (abilities_.no_color) known_ = pens_known_ = false;
    }
    // A key changes a few rows: the others are passed over whole.
    const auto same = [](const ScreenModel::Row& a, const ScreenModel::Row& b) {
        return std::memcmp(a.data(), b.data(), sizeof a) == 0;
    };
    int changed = 0;
    for (int r = 1; r <= kScreenRows; ++r) {
        const ScreenModel::Row& row = screen.row_cells(r);
        if (same(row, model_[r - 1])) continue;
        ++count_.rows;
        for (int c = 0; c < kScreenColumns; ++c) changed += row[c] == model_[r - 1][c] ? 0 : 1;
    }
    count_.cells = changed;
    if (repaint || !known_) {
        count_.cells = kScreenRows * kScreenColumns;
        count_.rows = kScreenRows;
    }
    // Most of the screen new (new colors, a screen of another kind): start from a clear one.
    if (repaint || !known_ || (abilities_.back_color_erase && exact_size_ && changed > 1200)) {
        clear_all(out, screen);
    }
    for (int r = 1; r <= kScreenRows; ++r) {
        const ScreenModel::Row& row = screen.row_cells(r);
        model_[r - 1] = row;
        if (same(row, shown_[r - 1])) continue;
        // Where the row's blank tail starts, all of it one cell: only from there can the rest
        // of the row be cleared at once.
        int tail = kScreenColumns;
        while (tail > 1 && row[tail - 2] == row[kScreenColumns - 1]) --tail;
        if (!blank(row[kScreenColumns - 1])) tail = kScreenColumns + 1;
        for (int c = 1; c <= kScreenColumns; ++c) {
            const Cell& cell = row[c - 1];
            if (cell == shown_[r - 1][c - 1]) continue;
            if (r == kScreenRows && c == kScreenColumns && last_cell_scrolls()) {
                continue;  // never drawn: it would scroll the screen
            }
            if (c >= tail && clear_row_tail(out, screen, r, c)) break;
            if (int drawn = put_run(out, screen, r, c); drawn > 0) {
                c += drawn - 1;
                continue;
            }
            put_cell(out, r, c, cell);
        }
    }
    known_ = true;
    if (in_line_drawing_) {
        out += abilities_.exit_line_drawing;
        in_line_drawing_ = false;
    }
    if (screen.cursor_visible()) {
        move_to(out, screen.cursor_row(), std::min(screen.cursor_column(), kScreenColumns));
    }
    return out;
}

}  // namespace miv
