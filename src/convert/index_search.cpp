#include "convert/index_search.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/conversion_screen.h"
#include "convert/conversion_search.h"
#include "convert/index_screen.h"
#include "platform/files/data_file_listing.h"
#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"
#include "screen/list_window.h"
#include "screen/window_text.h"

namespace miv {
namespace {

// Every record of the open table, in its order; one whose factor cannot be read is left out, as
// a letter's list leaves it out.
std::vector<data_record> all_records(DataFiles& files) {
    std::vector<data_record> records;
    const auto count = static_cast<long>(files.data->record_count());
    RecordsAhead ahead(*files.data, 1, 256);
    for (long n = 1; n <= count; ++n) {
        if (auto record = take_data_record(files, ahead.next())) records.push_back(*record);
    }
    return records;
}

// The records of a table beside the open one; nothing when it could not be opened as the
// current table (no index, or a record that lost its marker): the user did not ask for it, so
// it stops nothing.
std::optional<std::vector<data_record>> records_beside(const SearchTable& table) {
    const auto data = FixedRecordFile::open(table.data_file, kDataWidth);
    if (!data || !FixedRecordFile::open(table.data_index, kIndexWidth)) return std::nullopt;
    std::vector<data_record> records;
    const auto count = static_cast<long>(data->record_count());
    RecordsAhead ahead(*data, 1, 256);
    for (long n = 1; n <= count; ++n) {
        const RecordRead read = ahead.next();
        if (read.status == RecordStatus::unmarked) return std::nullopt;
        if (read.status != RecordStatus::ok) continue;
        if (auto record = decode_data_record(read.text)) records.push_back(std::move(*record));
    }
    return records;
}

// The unit model the search finds symbols by; one that is missing or cannot be read leaves
// the names alone to search.
UnitModel model_of(const std::string& model_file) {
    if (model_file.empty()) return {};
    const auto bytes = dos::read_bytes(model_file);
    std::string error;
    std::optional<UnitModel> model = bytes ? read_unit_model(*bytes, error) : std::nullopt;
    return model ? std::move(*model) : UnitModel();
}

// "12 found", "250 of 770" when the list holds only the first, "none found".
std::string count_text(std::size_t shown, std::size_t total) {
    if (total == 0) return "none found";
    if (shown < total) return std::to_string(shown) + " of " + std::to_string(total);
    return std::to_string(total) + " found";
}

// The open table first, then the others of the MIV folder and the shipped ones, by name.
class Tables {
public:
    Tables(const ConvertContext& c, DataFiles& files) {
        tables_.push_back({"", c.data_file, c.data_index, c.data_file_base});
        add(all_records(files), 0);
        const std::string open_name =
            text::upper(std::filesystem::path(c.data_file).filename().string());
        for (const std::string& name : data_file_names(c.shipped)) {
            if (text::upper(name) == open_name) continue;
            ConvertContext located = c;
            choose_table(located, name);
            SearchTable table{name, located.data_file, located.data_index, located.data_file_base};
            if (auto records = records_beside(table)) {
                tables_.push_back(std::move(table));
                add(std::move(*records), tables_.size() - 1);
            }
        }
    }

    const std::vector<data_record>& records() const { return records_; }
    const SearchTable& table_of(std::size_t record) const { return tables_[table_of_[record]]; }
    bool current(std::size_t record) const { return table_of_[record] == current_; }
    void make_current(std::size_t record) { current_ = table_of_[record]; }

    // Its category, or the name of its table when that is not the current one.
    std::string entry_text(std::size_t record) const {
        if (current(record)) return list_entry_text(records_[record]);
        return list_entry_text(records_[record], text::upper(table_of(record).base));
    }

private:
    void add(std::vector<data_record> records, std::size_t table) {
        for (data_record& record : records) {
            records_.push_back(std::move(record));
            table_of_.push_back(table);
        }
    }

    std::vector<SearchTable> tables_;
    std::vector<data_record> records_;
    std::vector<std::size_t> table_of_;  // each record's table
    std::size_t current_ = 0;
};

class Search {
public:
    Search(ConvertContext& c, DataFiles& files, const Window& bar, const MakeCurrent& make_current)
        : c_(c),
          tk_(c.tk),
          bar_(bar),
          make_current_(make_current),
          tables_(c, files),
          search_(tables_.records(), model_of(c.unit_model_file)) {}

    void run() {
        Window list = open_window(tk_, At{1, 4}, Size{78, 17}, SaveUnder::erasable);
        narrow();
        constexpr ListMode kMode{.left_right_disabled = true, .exit_on_typing = true};
        ListOptions options{.mode = kMode};
        for (;;) {
            const ListChoice choice = list_window(tk_, list, items_, options);
            if (choice.key == KeyResult::escape()) break;
            if (choice.key == KeyResult::enter()) {
                open(found_.records[static_cast<std::size_t>(choice.selection) - 1]);
                show_field();
                options = choice.back_here(kMode, true);
                continue;
            }
            if (choice.key.ending != Ending::plain) continue;
            if (!edit(choice.key.character)) {
                tk_.screen.bell();
                options = choice.back_here(kMode);
                continue;
            }
            clear_window(tk_, list);
            narrow();
            options = {.mode = kMode};
        }
        list.close();
        clear_rows(tk_, {.first_row = 4, .columns = kScreenColumns});
    }

private:
    // The conversion screen for a hit, as for a record of a letter's list; a hit of another
    // table makes that table current first, and the list then names the tables as they are.
    void open(std::size_t record) {
        if (!tables_.current(record)) {
            if (!make_current_(tables_.table_of(record))) return;
            tables_.make_current(record);
            list_items();
        }
        clear_rows(tk_, {.first_row = 4, .columns = kScreenColumns});
        run_mode_loop(c_, tables_.records()[record]);
    }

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
        found_ = search_.find(text_, kMaxGroupRecords);
        list_items();
        show_field();
    }

    void list_items() {
        items_.clear();
        for (std::size_t i : found_.records) items_.push_back(tables_.entry_text(i));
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
    const MakeCurrent& make_current_;
    Tables tables_;
    ConversionSearch search_;
    std::string text_;
    SearchMatches found_;
    std::vector<std::string> items_;
};

}  // namespace

void search_conversions(ConvertContext& context, DataFiles& files, const Window& bar,
                        const MakeCurrent& make_current) {
    Search(context, files, bar, make_current).run();
}

}  // namespace miv
