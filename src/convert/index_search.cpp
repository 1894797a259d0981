/*
 * Runs the search field and its result list over one in-memory copy of the table. Each accepted
 * key changes the text, searches the whole copy again and rebuilds both the list and the field.
 * Enter passes the chosen record to the conversion screen and returns to the same search, while
 * Esc ends it. The matches are positions in that copy, not record numbers in the data file.
 */
#include "convert/index_search.h"

#include <string>
#include <vector>

#include "convert/conversion_screen.h"
#include "convert/conversion_search.h"
#include "platform/files/dos_files.h"
#include "screen/list_window.h"
#include "screen/window_text.h"

namespace miv {
namespace {

// Every record of the table, in its order; one whose factor cannot be read is left out, as a
// letter's list leaves it out.
std::vector<data_record> all_records(LetterGroups& groups) {
    std::vector<data_record> records;
    const auto count = static_cast<long>(groups.data->record_count());
    RecordsAhead ahead(*groups.data, 1, 256);
    // The read-ahead starts at record 1 and gives one record per turn, so n must advance with it,
    // also past records that are left out. The walk uses the current record of groups and leaves
    // it changed.
    for (long n = 1; n <= count; ++n) {
        groups.current_record_number = n;
        take_data_record(groups, ahead.next());
        if (!groups.end_of_data) records.push_back(groups.current_record);
    }
    return records;
}

std::vector<UnitSymbol> symbols_of(const std::string& symbol_file) {
    // With no symbol file, or one that cannot be read, the search still works on unit names and
    // categories.
    if (symbol_file.empty()) return {};
    const auto bytes = dos::read_bytes(symbol_file);
    return bytes ? read_symbol_list(*bytes) : std::vector<UnitSymbol>{};
}

// "12 found", "250 of 770" when the list holds only the first, "none found".
std::string count_text(std::size_t shown, std::size_t total) {
    if (total == 0) return "none found";
    if (shown < total) return std::to_string(shown) + " of " + std::to_string(total);
    return std::to_string(total) + " found";
}

class Search {
public:
    Search(ConvertContext& c, LetterGroups& groups, const Window& bar)
        : c_(c),
          tk_(c.tk),
          bar_(bar),
          records_(all_records(groups)),
          search_(records_, symbols_of(c.symbol_file)) {}

    void run() {
        Window list = open_window(tk_, 1, 4, 78, 17, SaveUnder::erasable);
        narrow();
        constexpr ListMode kMode{.left_right_disabled = true, .exit_on_typing = true};
        ListOptions options{.mode = kMode};
        for (;;) {
            const ListChoice choice = list_window(tk_, list, items_, options);
            if (choice.key == KeyResult::escape()) break;
            if (choice.key == KeyResult::enter()) {
                clear_rows(tk_, 4, kScreenColumns);
                run_mode_loop(c_, records_[found_.records[std::size_t(choice.selection) - 1]]);
                show_field();
                options = choice.back_here(kMode, true);
                continue;
            }
            if (choice.key.ending != Ending::plain) continue;
            // A refused key leaves the text and matches as they were, so the list resumes where it
            // stood.
            if (!edit(choice.key.character)) {
                tk_.screen.bell();
                options = choice.back_here(kMode);
                continue;
            }
            clear_window(tk_, list);
            narrow();
            // Fresh options drop the old page and line, which belonged to the previous matches.
            options = {.mode = kMode};
        }
        list.close();
        clear_rows(tk_, 4, kScreenColumns);
    }

private:
    // Backspace takes back a character, any other key adds itself; false when neither can be.
    bool edit(char key) {
        if (key == keys::kBackspace) {
            if (text_.empty()) return false;
            text_.pop_back();
            return true;
        }
        if (text_.size() == kSearchTextLength) return false;
        text_ += key;
        return true;
    }

    void narrow() {
        // Searching all records again, not just the last matches, lets Backspace widen the list.
        // items_ is filled in the order of found_.records, which Enter relies on to find the
        // record.
        found_ = search_.find(text_, kMaxGroupRecords);
        items_.clear();
        for (std::size_t i : found_.records) items_.push_back(list_entry_text(records_[i]));
        show_field();
    }

    // "/", the text, a highlighted blank where the next character goes, the count at the right.
    void show_field() {
        clear_window(tk_, bar_);
        window_print(tk_, bar_, 2, 1, std::string(1, kSearchKey) + text_);
        window_print(tk_, bar_, 3 + static_cast<int>(text_.size()), 1, " ", Highlight::yes);
        const std::string count = count_text(found_.records.size(), found_.total);
        // "12 found" has 8 characters and starts at column 45, so it ends at column 52, one short
        // of the bar's width.
        window_print(tk_, bar_, kBarWidth - static_cast<int>(count.size()), 1, count);
    }

    static constexpr int kBarWidth = 53;

    ConvertContext& c_;
    Toolkit& tk_;
    const Window& bar_;
    // Must stay declared before search_, which is built from it, and unchanged afterwards, since
    // found_ holds positions in it.
    std::vector<data_record> records_;
    ConversionSearch search_;
    std::string text_;
    SearchMatches found_;
    std::vector<std::string> items_;
};

}  // namespace

void search_conversions(ConvertContext& context, LetterGroups& groups, const Window& bar) {
    Search(context, groups, bar).run();
}

}  // namespace miv
