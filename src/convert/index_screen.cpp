#include "convert/index_screen.h"

#include "convert/conversion_screen.h"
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

// The list of the loaded group until the user leaves it: Esc (key cell Esc), or a letter typed
// in it (key cell that letter), which the letter bar then takes as if typed there.
void conversion_list(ConvertContext& c, LetterGroups& groups) {
    Toolkit& tk = c.tk;
    int win = 0;
    open_window(tk, win, 1, 4, 78, 17, SaveUnder::erasable);
    ListState state;
    for (;;) {
        state.mode.exit_on_letters = true;
        state.mode.left_right_disabled = true;
        list_window(tk, win, groups.list_items, state);
        if (state.selection == 0 || tk.key_cell != KeyResult::enter()) break;
        groups.current_record_number = groups.first_record + state.selection - 1;
        read_data_record(groups);
        clear_rows(tk, 4, kScreenColumns);
        // A record that can no longer be read (the file changed under us) converts nothing.
        if (!groups.end_of_data) run_mode_loop(c, groups.current_record);
        // Back on the page and line where the list was left, its frame drawn again.
        state.start = true;
        state.frame = true;
    }
    close_window(tk, win, Erase::yes);
    clear_rows(tk, 4, kScreenColumns);
}

}  // namespace

void index_screen(ConvertContext& c) {
    Toolkit& tk = c.tk;
    LetterGroups groups{c.data_file, c.data_index};
    groups.folder = c.data_folder;
    if (open_data_files(tk, groups) == OpenStatus::file_not_found) return;

    tk.set_normal_colors();
    tk.screen.clear();
    int title = 0, file_box = 0, bar = 0;
    open_window(tk, title, 1, 1, 10, 1);
    window_print(tk, title, 1, 1, " INDEX");
    open_window(tk, file_box, 68, 1, 11, 1);
    window_print(tk, file_box, 2, 1, text::upper(c.data_file_base));
    open_window(tk, bar, 13, 1, 53, 1);
    for (int i = 1; i <= kLetters; ++i) {
        tk.bar_items[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i - 1));
    }

    BarMode mode = BarMode::draw;
    int column = 0, row = 0, selection = 0;
    KeyResult key;
    for (;;) {
        bar_menu(tk, bar, kLetters, 0, 0, mode, column, row, selection, key);
        if (selection == 0) break;
        groups.wanted_letter = selection;
        load_letter_group(tk, groups, c.auto_index);
        if (groups.list_items.empty()) {
            message_box(tk, 25, 4, kNoInformation);
            mode = BarMode::resume;
            continue;
        }
        conversion_list(c, groups);
        if (tk.key_cell == KeyResult::escape()) {
            tk.key_cell = {};
            break;
        }
        mode = BarMode::key_input;
        key = tk.key_cell;
    }
    close_window(tk, bar);
    close_window(tk, file_box);
    close_window(tk, title);
}

}  // namespace miv
