/*
 * Shows records page by page in an open window and lets the user move, page, choose, or mark a
 * number on the screen. List draws the page and keeps page and selection directly in the
 * ListChoice that list_window returns, so the page must be set before the first draw. Marker takes
 * over the keyboard while a number is being marked, and the key it ends on goes through the same
 * tests as a key the list read itself.
 */
#include "screen/list_window.h"

#include <algorithm>
#include <string>

#include "formats/decimal_reading.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

// The footer at its widest: ESC takes 5 columns, PGDN 6 and PGUP 6.
constexpr int kFooterBlankWidth = 17;
// Limits on the blanks and signs joined to a picked number after its first word: ten in all, of
// which at most four after a separate E.
constexpr int kMaxSecondStage = 10;
constexpr int kMaxAfterExponent = 4;

// Marking a number on the screen and handing it to the store.
class Marker {
public:
    // The bounds are copied from the entry as screen positions. An entry at column 1, row 4, width
    // 80 and height 19 gives columns 2-80 and rows 5-21, with the cursor starting at column 40,
    // row 14.
    Marker(Toolkit& tk, const WindowEntry& w, const NumberStore& store)
        : tk_(tk),
          store_(store),
          left_(w.column + 1),
          // The right bound is the frame column itself (column 80 of the full-width text).
          right_(w.column + w.width - 1),
          top_(w.row + 1),
          bottom_(w.row + w.height - 2),
          column_(std::clamp(w.column - 1 + w.width / 2, left_, right_)),
          row_(std::clamp(w.row + (w.height + 2) / 2, top_, bottom_)) {}

    // Returns the last key read: Enter, Esc or S after a capture.
    Key run() {
        show(true);
        for (;;) {
            Key key = read_key(tk_);
            // The cell must go back to normal before the cursor moves, since show works on the
            // current cell only.
            show(false);
            if (key.is_extended(keys::kUp) && row_ > top_) --row_;
            if (key.is_extended(keys::kDown) && row_ < bottom_) ++row_;
            if (key.is_extended(keys::kLeft) && column_ > left_) --column_;
            if (key.is_extended(keys::kRight) && column_ < right_) ++column_;
            if (key.is(keys::kEnter)) return key;
            if (key.is(keys::kEscape)) return key;
            if (key.is('S') || key.is('s')) {
                capture();
                return key;
            }
            show(true);
        }
    }

private:
    char at(int column) const { return static_cast<char>(tk_.screen.char_at(row_, column)); }

    void put(int column, std::string_view text, bool highlight) {
        if (highlight) {
            tk_.set_highlight_colors();
        } else {
            tk_.set_normal_colors();
        }
        tk_.screen.locate(row_, column);
        tk_.screen.print(text);
        tk_.set_normal_colors();
    }

    // Prints the character already in the cell again, so only its colors change.
    void show(bool highlight) { put(column_, std::string(1, at(column_)), highlight); }

    // Reads the characters on the screen along the cursor's row, not the list's records, so a
    // number can be picked only as far as it is displayed.
    void capture() {
        // From inside a word this backs up to its first character; from a blank it steps one
        // column right. A blank at the right bound puts start past right_, so text stays empty and
        // the prints below are skipped.
        int start = column_;
        while (start > left_ && at(start) != ' ') --start;
        if (at(start) == ' ') ++start;
        std::string text;
        int c = start;
        auto take_word = [&] {
            while (c <= right_ && at(c) != ' ') text += at(c++);
        };
        take_word();
        int signs = 0;
        int after_exponent = 0;
        bool exponent = false;
        // Joins an exponent that stands apart from its number. For "1.5 E+03 kg" the first word is
        // "1.5", then the blank, "E+03" and the next blank are added, and "k" ends the loop.
        while (c <= right_) {
            const char ch = at(c);
            if (ch == ' ' || ch == '+' || ch == '-') {
                if (signs == kMaxSecondStage || (exponent && after_exponent == kMaxAfterExponent)) {
                    break;
                }
                ++signs;
                if (exponent) ++after_exponent;
                text += at(c++);
            } else if (ch == 'E' && !exponent) {
                exponent = true;
                text += at(c++);
                take_word();
            } else {
                break;
            }
        }

        if (start <= right_) put(start, text, true);
        const DecimalReading reading = read_decimal(text);
        // An out-of-range reading is turned into 0, and a value of 0 is refused with the message
        // whatever text it came from.
        const double value = reading.out_of_range ? 0.0 : reading.value;
        if (value == 0.0) {
            tk_.screen.bell();
            message_box(tk_, 25, 10, kCannotStore);
        } else {
            // This window closes at the end of the block and restores the screen under it, so the
            // last print below sets normal colors on the restored row.
            const Window window = open_window(tk_, At{47, 7}, Size{31, 13}, SaveUnder::saved);
            window_print(tk_, window, 1, 1, "Store Memory: " + text);
            // Calling an empty std::function would throw; without a store the value is dropped.
            if (store_) store_(tk_, value);
        }
        if (start <= right_) put(start, text, false);
    }

    Toolkit& tk_;
    const NumberStore& store_;
    int left_, right_, top_, bottom_;
    int column_, row_;
};

class List {
public:
    List(Toolkit& tk, const Window& win, std::span<const std::string> items, ListChoice& choice,
         bool select_off)
        : tk_(tk),
          win_(win),
          items_(items),
          choice_(choice),
          size_(std::max(tk.windows.entry(win.number()).height - 2, 1)),
          count_(static_cast<int>(items.size())),
          select_off_(select_off) {}

    // Pages count from 1, and an empty list still has one. With 35 records and 17 rows the last
    // page is 34 / 17 + 1 = 3, where first() is 34 and one line is shown; with 34 records it is 33
    // / 17 + 1 = 2.
    int last_page() const { return count_ == 0 ? 1 : (count_ - 1) / size_ + 1; }
    int first() const { return (choice_.page - 1) * size_; }
    bool more() const { return first() + size_ < count_; }
    int lines_on_page() const { return std::clamp(count_ - first(), 0, size_); }

    // start_line: the line to start on, 0 for the first.
    void draw_page(int start_line = 0) {
        for (int r = 1; r <= lines_on_page(); ++r) print_record(r, false);
        draw_footer();
        line_ = 1;
        // A start line beyond a short page falls back to its last record. On an empty list the
        // line is 1, so selection becomes 1 although no such record exists, and list_window has to
        // set it to 0 on the way out.
        if (start_line > 0) line_ = std::clamp(start_line, 1, std::max(lines_on_page(), 1));
        choice_.selection = first() + line_;
        highlight();
    }

    // The window is cleared first because a shorter page would leave lines of the old one
    // standing.
    void new_page(int page) {
        choice_.page = page;
        clear_window(tk_, win_);
        draw_page();
    }

    void move(int delta) {
        if (count_ == 0) return;
        print_record(line_, false);
        // Movement stays on the page. The single step back below is enough only because delta is
        // -1 or +1: with 35 records, Down on record 35 gives 36 and returns to 35.
        line_ = std::clamp(line_ + delta, 1, size_);
        choice_.selection = first() + line_;
        if (choice_.selection > count_) {
            --line_;
            --choice_.selection;
        }
        highlight();
    }

    int line() const { return line_; }
    bool empty() const { return count_ == 0; }

private:
    void print_record(int line, bool highlighted) {
        const int record = first() + line;
        // Lets highlight() run on an empty list without reading past items_.
        if (record < 1 || record > count_) return;
        window_print(tk_, win_, 1, line, items_[static_cast<std::size_t>(record - 1)],
                     highlighted ? Highlight::yes : Highlight::no);
    }

    void highlight() {
        if (!select_off_) print_record(line_, true);
    }

    void draw_footer() {
        const WindowEntry& w = tk_.windows.entry(win_.number());
        const int top = w.row + w.height;
        for (int r = top; r <= kScreenRows; ++r) {
            // From the window's column (the first 17 screen columns for a window at column 1),
            // so no box of an earlier page is left standing beside a window further right.
            tk_.screen.locate(r, w.column);
            tk_.screen.print(std::string(kFooterBlankWidth, ' '));
        }
        struct Caption {
            int offset;
            int width;
            const char* word;
        };
        // The boxes stand edge to edge: ESC at offset 0, PGDN at 5, PGUP at 11, or at 5 when there
        // is no further page.
        std::vector<Caption> boxes = {{0, 5, "ESC"}};
        if (more()) boxes.push_back({5, 6, "PGDN"});
        if (choice_.page > 1) boxes.push_back({more() ? 11 : 5, 6, "PGUP"});
        // The words go inside their boxes, so the box edges stay standing.
        for (const Caption& box : boxes) {
            draw_frame(tk_, At{w.column + box.offset, top}, Size{box.width, 3});
            tk_.screen.locate(top + 1, w.column + box.offset + 1);
            tk_.screen.print(box.word);
        }
    }

    Toolkit& tk_;
    const Window& win_;
    std::span<const std::string> items_;
    ListChoice& choice_;
    int size_;
    int count_;
    bool select_off_;
    int line_ = 1;
};

}  // namespace

ListChoice list_window(Toolkit& tk, const Window& win, std::span<const std::string> items,
                       const ListOptions& options, const NumberStore& store) {
    const ListMode mode = options.mode;
    const bool resume = options.start;

    if (resume && options.frame) {
        const WindowEntry& w = tk.windows.entry(win.number());
        draw_frame(tk, At{w.column, w.row}, Size{w.width, w.height});
    }
    ListChoice choice;
    List list(tk, win, items, choice, mode.selection_off);
    // A page past the end, as when the list has shrunk since it was left, becomes the last page.
    choice.page = std::clamp(options.page, 1, list.last_page());
    list.draw_page(resume ? std::max(options.start_line, 1) : 0);

    for (;;) {
        Key key = read_key(tk);
        // In pick mode the first S always starts marking, so it cannot end the list as a letter.
        // The S that ends a capture is tested below and can do so if the mode allows it.
        if (mode.pick && (key.is('S') || key.is('s'))) {
            key = Marker(tk, tk.windows.entry(win.number()), store).run();
        }
        choice.key = KeyResult::of(key);
        if (key.is(keys::kEnter)) {
            if (list.empty()) continue;  // nothing to choose
            break;
        }
        if (key.is(keys::kEscape)) {
            choice.selection = 0;
            break;
        }
        if (key.is_extended(keys::kUp)) {
            list.move(-1);
        } else if (key.is_extended(keys::kDown)) {
            list.move(+1);
        } else if (key.is_extended(keys::kLeft) || key.is_extended(keys::kRight)) {
            // When disabled, the keys are used up here without effect and the loop reads on.
            if (!mode.left_right_disabled) {
                choice.selection = 0;
                break;
            }
        } else if (key.is_extended(keys::kPageDown)) {
            if (list.more()) {
                list.new_page(choice.page + 1);
            } else {
                tk.screen.bell();
            }
        } else if (key.is_extended(keys::kPageUp)) {
            if (choice.page > 1) {
                list.new_page(choice.page - 1);
            } else {
                tk.screen.bell();
            }
        } else if (key.kind == KeyKind::ordinary &&
                   ((mode.exit_on_letters && key.code >= 65 && key.code <= 122) ||
                    (mode.exit_on_typing &&
                     ((key.code >= 32 && key.code <= 126) || key.is(keys::kBackspace))))) {
            // Otherwise the current record stays selected, so the caller gets both the key and the
            // record it was typed on.
            if (list.empty()) choice.selection = 0;
            break;
        }
    }
    // The page is already up to date in choice, but the line lives in List until here; back_here
    // needs both.
    choice.line = list.line();
    return choice;
}

}  // namespace miv
