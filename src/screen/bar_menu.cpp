#include "screen/bar_menu.h"

#include <algorithm>
#include <vector>

#include "platform/dos_files.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

// A number text as the bar takes it: leading digits, anything else (or nothing) is 0.
int number_of(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c == ' ' && value == 0) continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct Bar {
    Toolkit& tk;
    int& win;
    int count;
    int pad_width;
    std::string pad_text;
    std::vector<int> columns;  // item i begins at inner column columns[i]

    const std::string& item(int i) const { return tk.bar_items[static_cast<std::size_t>(i)]; }

    void show(int i, std::string_view highlight) {
        window_print(tk, win, columns[static_cast<std::size_t>(i)] - pad_width, 1,
                     pad_text + item(i) + pad_text, highlight);
    }
    void draw() {
        clear_window(tk, win);
        for (int i = 1; i <= count; ++i) {
            window_print(tk, win, columns[static_cast<std::size_t>(i)], 1, item(i), "");
        }
    }
    // The first item whose first character is the key; the walk shows each item it passes.
    // Returns 0 (and rings) when none matches.
    int walk_to(const std::string& key) {
        for (int i = 1; i <= count; ++i) {
            show(i, "yes");
            if (key == item(i).substr(0, 1)) return i;
            show(i, "");
        }
        tk.screen.bell();
        return 0;
    }
};

}  // namespace

void bar_menu(Toolkit& tk, int& win, int count, std::string_view spacing, std::string_view pad,
              std::string_view mode, int& column, int& row, int& selection, std::string& key) {
    if (win == 0) win = tk.windows.level;
    count = std::min(count, kBarItemSlots);
    if (count < 1) {  // nothing to choose: leave as Esc would
        selection = 0;
        key = std::string(1, keys::kEscape);
        return;
    }

    Bar bar{tk, win, count, number_of(pad), pad.empty() ? "" : " ", {0, 2}};
    const int gap = number_of(spacing);
    for (int i = 1; i < count; ++i) {
        const int next = bar.columns[static_cast<std::size_t>(i)] + 1 +
                         static_cast<int>(bar.item(i).size()) + gap;
        bar.columns.push_back(next);
    }

    const bool key_input = mode == kBarKeyInput;
    const bool resume = mode.substr(0, 3) == "yes";
    if (!key_input) bar.draw();
    if (!resume || selection < 1 || selection > count) selection = 1;
    int current = selection;

    bool typed = key_input;  // a handed-in key goes straight to the letter walk
    for (;;) {
        int code = 0;
        std::string kind;
        if (!typed) {
            bar.show(current, "yes");
            read_key(tk, key, code, kind);
            if (kind == kOrdinaryKind && code == keys::kEnter) {
                key.clear();
                break;
            }
            if (kind == kOrdinaryKind && code == keys::kEscape) {
                selection = 0;
                break;
            }
            if (kind == kExtendedKind && (code == keys::kLeft || code == keys::kRight)) {
                const int next = current + (code == keys::kLeft ? -1 : 1);
                if (next >= 1 && next <= count) {
                    bar.show(current, "");
                    current = next;
                }
                continue;
            }
        }
        typed = false;
        bar.show(current, "");
        key = dos::upper(key);
        const int found = bar.walk_to(key);
        if (found != 0) {
            current = found;
            break;
        }
        current = 1;
    }

    if (selection != 0) selection = current;
    key = dos::upper(key);
    column = bar.columns[static_cast<std::size_t>(current)];
    row = 1;
}

}  // namespace miv
