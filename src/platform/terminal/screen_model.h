// The 80 x 25 PC text screen as the program sees it: the single truth that every window,
// save-under and number capture reads back. The terminal presenter only shows it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace miv {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Text color 0-31 (16 and above blink) on background color 0-7.
struct Colors {
    int text = 7;
    int background = 0;
    bool operator==(const Colors&) const = default;
};

struct Cell {
    std::uint8_t ch = ' ';        // CP437 byte
    std::uint8_t text = 7;        // 0-15, 16-31 = the same color blinking
    std::uint8_t background = 0;  // 0-7
    bool operator==(const Cell&) const = default;
};

class ScreenModel {
public:
    ScreenModel();

    // Rows and columns count from 1, as on the PC.
    void locate(int row, int column);
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    void show_cursor(bool visible) { cursor_visible_ = visible; }
    bool cursor_visible() const { return cursor_visible_; }

    // Out-of-range values are folded in.
    void set_colors(Colors colors);
    int text_color() const { return text_; }
    int background_color() const { return background_; }

    // Prints CP437 bytes at the cursor in the current colors. Past column 80 the text wraps to
    // the next row; past row 25 the screen scrolls up one row.
    void print(std::string_view cp437);
    // As print, then a line break (cursor to column 1 of the next row, scrolling at the bottom).
    void print_line(std::string_view cp437);

    // Blanks every cell in the current colors and homes the cursor.
    void clear();

    std::uint8_t char_at(int row, int column) const { return cell(row, column).ch; }
    // Here, so that a presenter comparing every cell of the screen pays no call for each.
    const Cell& cell(int row, int column) const {
        row = std::clamp(row, 1, kScreenRows);
        column = std::clamp(column, 1, kScreenColumns);
        return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    using Row = std::array<Cell, kScreenColumns>;
    // All the cells of a row (from 1), for comparing a row at once.
    const Row& row_cells(int row) const {
        return cells_[static_cast<std::size_t>(std::clamp(row, 1, kScreenRows) - 1)];
    }

    // A row as CP437 bytes or as UTF-8 text (for tests), all 80 columns. The bytes are here, so
    // that reading the screen needs nothing compiled of this room.
    std::string row_bytes(int row) const {
        std::string out;
        for (int c = 1; c <= kScreenColumns; ++c) out += static_cast<char>(char_at(row, c));
        return out;
    }
    std::string row_text(int row) const;

    void bell() { ++bells_; }
    int bell_count() const { return bells_; }

    // Bumped on every change, so a presenter can tell whether anything needs drawing.
    std::uint64_t generation() const { return generation_; }

private:
    void put(std::uint8_t ch);
    void line_feed();
    void scroll_up();

    std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
    int row_ = 1;
    int column_ = 1;
    int text_ = 7;
    int background_ = 0;
    bool cursor_visible_ = true;
    int bells_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace miv
