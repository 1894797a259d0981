#include "platform/terminal/screen_model.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace miv {

ScreenModel::ScreenModel() {
    clear();
}

void ScreenModel::locate(int row, int column) {
    row_ = std::clamp(row, 1, kScreenRows);
    column_ = std::clamp(column, 1, kScreenColumns);
}

void ScreenModel::set_colors(Colors colors) {
    text_ = ((colors.text % 32) + 32) % 32;
    background_ = ((colors.background % 8) + 8) % 8;
}

void ScreenModel::print(std::string_view cp437) {
    for (char c : cp437) put(static_cast<std::uint8_t>(c));
    ++generation_;
}

void ScreenModel::print_line(std::string_view cp437) {
    print(cp437);
    line_feed();
}

void ScreenModel::clear() {
    for (auto& row : cells_) {
        row.fill(
            Cell{' ', static_cast<std::uint8_t>(text_), static_cast<std::uint8_t>(background_)});
    }
    row_ = 1;
    column_ = 1;
    ++generation_;
}

std::string ScreenModel::row_text(int row) const {
    return cp437_to_utf8(row_bytes(row));
}

void ScreenModel::put(std::uint8_t ch) {
    // The cursor may sit just past the last column after a print; the next character wraps.
    if (column_ > kScreenColumns) line_feed();
    cells_[row_ - 1][column_ - 1] =
        Cell{ch, static_cast<std::uint8_t>(text_), static_cast<std::uint8_t>(background_)};
    // After the last cell the cursor waits past the edge until more text comes: a full row
    // followed by a line break moves down one row, not two, and a full bottom row does not
    // scroll the screen by itself.
    ++column_;
}

void ScreenModel::line_feed() {
    column_ = 1;
    if (row_ < kScreenRows) {
        ++row_;
    } else {
        scroll_up();
    }
    ++generation_;
}

void ScreenModel::scroll_up() {
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(
        Cell{' ', static_cast<std::uint8_t>(text_), static_cast<std::uint8_t>(background_)});
}

}  // namespace miv
