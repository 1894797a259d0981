/*
 * Runs a one-row menu inside an open window. The item columns are laid out first, then a loop
 * reads keys. Enter, Esc and the ending keys leave at once, and Left and Right move the highlight.
 * Any other key goes to the letter walk, which either finds an item and ends the menu or rings and
 * starts again at item 1.
 */
#include "screen/bar_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

struct Bar {
    Toolkit& tk;
    const Window& win;
    std::span<const std::string> items;
    int count;
    int pad_width;
    std::string pad_text;
    std::vector<int> columns;  // item i begins at inner column columns[i]

    const std::string& item(int i) const { return items[static_cast<std::size_t>(i - 1)]; }

    // The padding is printed with the item, so a later call with Highlight::no also returns the
    // padded cells to normal. With pad 1, item 1 begins at column 2 and is printed from column 1.
    void show(int i, Highlight highlight) {
        window_print(tk, win, columns[static_cast<std::size_t>(i)] - pad_width, 1,
                     pad_text + item(i) + pad_text, highlight);
    }
    void draw() {
        clear_window(tk, win);
        for (int i = 1; i <= count; ++i) {
            window_print(tk, win, columns[static_cast<std::size_t>(i)], 1, item(i));
        }
    }
    // The first item whose first character is the key; the walk shows each item it passes.
    // Returns 0 (and rings) when none matches.
    int walk_to(const KeyResult& key) {
        // A match returns while its item is still lit, so the chosen item stays highlighted. A key
        // that is not plain matches nothing but still walks the whole row.
        for (int i = 1; i <= count; ++i) {
            show(i, Highlight::yes);
            if (key.ending == Ending::plain && !item(i).empty() && key.character == item(i)[0]) {
                return i;
            }
            show(i, Highlight::no);
        }
        tk.screen.bell();
        return 0;
    }
};

}  // namespace

BarChoice bar_menu(Toolkit& tk, const Window& win, std::span<const std::string> items,
                   const BarOptions& options) {
    const int count = std::min(static_cast<int>(items.size()), kBarItemSlots);
    // Past this point item 1 must exist, because it is the fallback start.
    if (count < 1) return BarChoice{.key = KeyResult::escape()};  // nothing to choose

    const int pad = options.pad;
    Bar bar{tk, win, items, count, std::max(pad, 0), pad > 0 ? " " : "", {0, 2}};
    const int gap = std::max(options.spacing, 0);
    // With "Load" as item 1 and spacing 1, item 2 begins at 2 + 1 + 4 + 1 = 8.
    for (int i = 1; i < count; ++i) {
        const int next = bar.columns[static_cast<std::size_t>(i)] + 1 +
                         static_cast<int>(bar.item(i).size()) + gap;
        bar.columns.push_back(next);
    }

    const BarMode mode = options.mode;
    const bool key_input = mode == BarMode::key_input;
    if (!key_input) bar.draw();
    int selection = options.selection;
    if (mode == BarMode::draw || selection < 1 || selection > count) selection = 1;
    int current = selection;
    KeyResult key = options.key;

    bool typed = key_input;  // a handed-in key goes straight to the letter walk
    for (;;) {
        if (!typed) {
            bar.show(current, Highlight::yes);
            const Key pressed = read_key(tk);
            key = KeyResult::of(pressed);
            if (key == KeyResult::enter()) break;
            if (key == KeyResult::escape()) {
                selection = 0;
                break;
            }
            // Tested before the key is put in upper case, so an ending letter counts only in the
            // case it is listed in.
            if (key.ending == Ending::plain &&
                options.ending_keys.find(key.character) != std::string_view::npos) {
                break;  // the current item stays highlighted and chosen
            }
            if (pressed.is_extended(keys::kLeft) || pressed.is_extended(keys::kRight)) {
                const int next = current + (pressed.is_extended(keys::kLeft) ? -1 : 1);
                // The ends do not wrap: Left on item 1 changes nothing.
                if (next >= 1 && next <= count) {
                    bar.show(current, Highlight::no);
                    current = next;
                }
                continue;
            }
        }
        typed = false;
        bar.show(current, Highlight::no);
        // Only the key is folded, so an item's letter must be a capital to match.
        if (key.ending == Ending::plain)
            key.character = text::upper(std::string(1, key.character))[0];
        const int found = bar.walk_to(key);
        if (found != 0) {
            current = found;
            break;
        }
        current = 1;
    }

    // Esc has set selection to 0 and must keep it; the column still tells where the bar stood.
    if (selection != 0) selection = current;
    return BarChoice{selection, bar.columns[static_cast<std::size_t>(current)], 1, key};
}

}  // namespace miv
