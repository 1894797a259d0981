#include "convert/index_screen.h"

#include <string>
#include <vector>

#include "convert/conversion_screen.h"
#include "convert/index_search.h"
#include "convert/letter_groups.h"
#include "platform/files/dos_files.h"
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
KeyResult conversion_list(ConvertContext& c, LetterGroups& groups) {
    Toolkit& tk = c.tk;
    Window list = open_window(tk, 1, 4, 78, 17, SaveUnder::erasable);
    constexpr ListMode kMode{.exit_on_letters = true, .left_right_disabled = true};
    ListOptions options{.mode = kMode};
    KeyResult ended;
    for (;;) {
        const ListChoice choice = list_window(tk, list, groups.list_items, options);
        ended = choice.key;
        if (choice.selection == 0 || choice.key != KeyResult::enter()) break;
        groups.current_record_number = groups.first_record + choice.selection - 1;
        read_data_record(groups);
        clear_rows(tk, 4, kScreenColumns);
        // A record that can no longer be read (the file changed under us) converts nothing.
        if (!groups.end_of_data) run_mode_loop(c, groups.current_record);
        // Back on the page and line where the list was left, its frame drawn again.
        options = choice.back_here(kMode, true);
    }
    list.close();
    clear_rows(tk, 4, kScreenColumns);
    return ended;
}

std::vector<std::string> letters() {
    std::vector<std::string> items;
    for (int i = 0; i < kLetters; ++i) items.emplace_back(1, static_cast<char>('A' + i));
    return items;
}

}  // namespace

void index_screen(ConvertContext& c) {
    Toolkit& tk = c.tk;
    LetterGroups groups{c.data_file, c.data_index};
    groups.folder = c.data_folder;
    if (open_data_files(tk, groups) == OpenStatus::file_not_found) return;

    tk.set_normal_colors();
    tk.screen.clear();
    const Window title = open_window(tk, 1, 1, 10, 1);
    window_print(tk, title, 1, 1, " INDEX");
    const Window file_box = open_window(tk, 68, 1, 11, 1);
    window_print(tk, file_box, 2, 1, text::upper(c.data_file_base));
    const Window bar = open_window(tk, 13, 1, 53, 1);
    const std::vector<std::string> items = letters();

    constexpr std::string_view kSearch(&kSearchKey, 1);
    BarOptions options{.ending_keys = kSearch};
    for (;;) {
        const BarChoice choice = bar_menu(tk, bar, items, options);
        if (choice.selection == 0) break;
        if (choice.key == KeyResult::plain(kSearchKey)) {
            search_conversions(c, groups, bar);
            options = {
                .mode = BarMode::resume, .selection = choice.selection, .ending_keys = kSearch};
            continue;
        }
        groups.wanted_letter = choice.selection;
        load_letter_group(tk, groups, c.auto_index);
        if (groups.list_items.empty()) {
            message_box(tk, 25, 4, kNoInformation);
            options = {
                .mode = BarMode::resume, .selection = choice.selection, .ending_keys = kSearch};
            continue;
        }
        const KeyResult ended = conversion_list(c, groups);
        if (ended == KeyResult::escape()) break;
        options = {.mode = BarMode::key_input,
                   .selection = choice.selection,
                   .key = ended,
                   .ending_keys = kSearch};
    }
}

}  // namespace miv
