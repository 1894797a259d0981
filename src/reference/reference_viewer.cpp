#include "reference/reference_viewer.h"

#include <string>
#include <vector>

#include "numbers/memory_cell_windows.h"
#include "platform/files/dos_files.h"
#include "platform/files/miv_folder.h"
#include "platform/files/read_failure.h"
#include "screen/list_window.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

constexpr std::string_view kStoreLine =
    " S Store memory (press S, move cursor, then press S again)";

// The title box at the top left, over a cleared screen.
void open_title(Toolkit& tk) {
    tk.screen.clear();
    int win = 0;
    open_window(tk, win, 1, 1, 8, 1);
    window_print(tk, win, 2, 1, "REFER");
}

// The 78 x 17 list window under the title; returns its number.
int open_list_frame(Toolkit& tk) {
    int win = 0;
    open_window(tk, win, 1, 4, 78, 17);
    return win;
}

void show_topic(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                const ReferenceNames& names, long k) {
    open_title(tk);
    int header = 0;
    open_window(tk, header, 11, 1, 68, 1);
    const int text = open_list_frame(tk);
    clear_rows(tk, 23, 79);
    tk.screen.locate(24, 18);
    tk.screen.print(kStoreLine);
    // The S of the line in a box of its own.
    draw_frame(tk, 18, 23, 3, 3);

    const Topic topic = read_topic(names, k);
    window_print(tk, header, 1, 1, topic.title);

    const NumberStore store = [&cells, &display](Toolkit& t, double value) {
        store_in_memory_cell(t, cells, display, value);
    };
    ListState state;
    for (;;) {
        state.mode.selection_off = true;
        state.mode.left_right_disabled = true;
        state.mode.pick = true;
        list_window(tk, text, topic.lines, state, store);
        if (state.selection == 0 || tk.key_cell == KeyResult::escape()) break;
        state.start = true;  // Enter: the same page and line again
    }
    tk.key_cell = KeyResult{};
    close_all_windows(tk);
}

}  // namespace

void show_reference(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                    const ReferenceNames& names) {
    // Where the topic list stood when a topic was opened, to come back to it.
    bool returning = false;
    int page = 1;
    int line = 1;
    for (;;) {
        if (auto reason = dos::read_failure(names.text)) {
            // A text that is there but cannot be read is not missing: the box says why.
            message_box(tk, 20, 4,
                        *reason == std::errc::no_such_file_or_directory
                            ? missing_file_text(names.text, names.folder)
                            : "Error > " + dos::cannot_read_text(names.text, *reason));
            break;
        }
        open_title(tk);
        const int list = open_list_frame(tk);
        const std::vector<std::string> titles = read_topic_titles(names);
        if (titles.empty()) {
            int win = list;
            window_print(tk, win, 2, 1, "No topics: no line of " + names.text + " starts with *");
        }

        ListState state;
        state.mode.left_right_disabled = true;
        if (returning) {
            state.start = true;
            state.page = page;
            state.start_line = line;
        }
        list_window(tk, list, titles, state);
        if (state.selection == 0) break;

        returning = true;
        page = state.page;
        line = state.start_line;
        close_all_windows(tk);
        show_topic(tk, cells, display, names, state.selection);
    }
    close_all_windows(tk);
    tk.key_cell = KeyResult{};
}

}  // namespace miv
