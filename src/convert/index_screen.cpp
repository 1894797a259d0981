#include "convert/index_screen.h"

#include <string>
#include <vector>

#include "convert/conversion_screen.h"
#include "convert/index_search.h"
#include "convert/letter_groups.h"
#include "formats/configuration_text.h"
#include "platform/files/miv_folder.h"
#include "platform/text/letter_case.h"
#include "screen/bar_menu.h"
#include "screen/list_window.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

constexpr int kLetters = 26;

// The list of the loaded group until the user leaves it: Esc (KeyResult::escape()), or a letter
// typed in it (that letter), which the letter bar then takes as if typed there.
KeyResult conversion_list(ConvertContext& c, const LetterGroup& group) {
    Toolkit& tk = c.tk;
    Window list = open_window(tk, At{1, 4}, Size{78, 17}, SaveUnder::erasable);
    constexpr ListMode kMode{.exit_on_letters = true, .left_right_disabled = true};
    const std::vector<std::string> items = list_entries(group);
    ListOptions options{.mode = kMode};
    KeyResult ended;
    for (;;) {
        const ListChoice choice = list_window(tk, list, items, options);
        ended = choice.key;
        if (choice.selection == 0 || choice.key != KeyResult::enter()) break;
        clear_rows(tk, {.first_row = 4, .columns = kScreenColumns});
        run_mode_loop(c, group.records[static_cast<std::size_t>(choice.selection) - 1]);
        // Back on the page and line where the list was left, its frame drawn again.
        options = choice.back_here(kMode, true);
    }
    list.close();
    clear_rows(tk, {.first_row = 4, .columns = kScreenColumns});
    return ended;
}

std::vector<std::string> letters() {
    std::vector<std::string> items;
    for (int i = 0; i < kLetters; ++i) items.emplace_back(1, static_cast<char>('A' + i));
    return items;
}

DataFiles files_of(const ConvertContext& c) {
    DataFiles files{c.data_file, c.data_index};
    files.folder = c.data_folder;
    return files;
}

// AUTO INDEX checks every table's index; it rewrites only those MIV may write.
AutoIndex auto_index_of(const ConvertContext& c) {
    if (!c.auto_index) return AutoIndex::off;
    return index_writable(c) ? AutoIndex::repair : AutoIndex::check;
}

}  // namespace

void choose_table(ConvertContext& context, std::string_view data_file) {
    const DataFileName name = data_file_name(std::string(data_file));
    const FileLocation data = locate_file(context.shipped, name.file);
    context.data_file = data.path;
    context.data_index = beside(data, name.base + ".ndx").path;
    context.data_file_base = name.base;
}

bool index_writable(const ConvertContext& context) {
    // Every name MIV opens is relative to the MIV folder: a name with a folder in it is a
    // file somewhere else (a shipped table's path, or a path a planted miv.cfg names).
    const auto plain = [](const std::string& name) { return name.find('/') == std::string::npos; };
    return plain(context.data_file) && plain(context.data_index);
}

std::optional<std::string> index_screen(ConvertContext& c) {
    Toolkit& tk = c.tk;
    DataFiles files = files_of(c);
    if (open_data_files(tk, files) == OpenStatus::file_not_found) return std::nullopt;

    tk.set_normal_colors();
    tk.screen.clear();
    const Window title = open_window(tk, At{1, 1}, Size{10, 1});
    window_print(tk, title, 1, 1, " INDEX");
    const Window file_box = open_window(tk, At{68, 1}, Size{11, 1});
    const auto show_file_box = [&] {
        clear_window(tk, file_box);
        window_print(tk, file_box, 2, 1, text::upper(c.data_file_base));
    };
    show_file_box();
    const Window bar = open_window(tk, At{13, 1}, Size{53, 1});
    const std::vector<std::string> items = letters();

    std::optional<std::string> made_current;
    // A search's hit from another table makes that table the current one, as FILES would.
    const auto make_current = [&](const SearchTable& table) {
        DataFiles next{table.data_file, table.data_index};
        next.folder = c.data_folder;
        if (open_data_files(tk, next) == OpenStatus::file_not_found) return false;
        files = std::move(next);
        c.data_file = table.data_file;
        c.data_index = table.data_index;
        c.data_file_base = table.base;
        // The table INDEX opened is no change to tell.
        made_current = table.name.empty() ? std::nullopt : std::optional<std::string>(table.name);
        show_file_box();
        return true;
    };

    constexpr std::string_view kSearch(&kSearchKey, 1);
    BarOptions options{.ending_keys = kSearch};
    for (;;) {
        const BarChoice choice = bar_menu(tk, bar, items, options);
        if (choice.selection == 0) break;
        if (choice.key == KeyResult::plain(kSearchKey)) {
            search_conversions(c, files, bar, make_current);
            options = {
                .mode = BarMode::resume, .selection = choice.selection, .ending_keys = kSearch};
            continue;
        }
        const LetterGroup group = load_letter_group(tk, files, choice.selection, auto_index_of(c));
        if (group.records.empty()) {
            message_box(tk, 25, 4, kNoInformation);
            options = {
                .mode = BarMode::resume, .selection = choice.selection, .ending_keys = kSearch};
            continue;
        }
        const KeyResult ended = conversion_list(c, group);
        if (ended == KeyResult::escape()) break;
        options = {.mode = BarMode::key_input,
                   .selection = choice.selection,
                   .key = ended,
                   .ending_keys = kSearch};
    }
    return made_current;
}

}  // namespace miv
