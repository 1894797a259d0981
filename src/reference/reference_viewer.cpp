#include "reference/reference_viewer.h"

#include <optional>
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
Window open_title(Toolkit& tk) {
    tk.screen.clear();
    Window title = open_window(tk, At{1, 1}, Size{8, 1});
    window_print(tk, title, 2, 1, "REFER");
    return title;
}

// The 78 x 17 list window under the title.
Window open_list_frame(Toolkit& tk) {
    return open_window(tk, At{1, 4}, Size{78, 17});
}

// The windows stay standing when they close: the next screen clears what it needs.
void show_topic(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                const ReferenceNames& names, long k) {
    const Window title = open_title(tk);
    const Window header = open_window(tk, At{11, 1}, Size{68, 1});
    const Window text = open_list_frame(tk);
    clear_rows(tk, {.first_row = 23, .columns = 79});
    tk.screen.locate(24, 18);
    tk.screen.print(kStoreLine);
    // The S of the line in a box of its own.
    draw_frame(tk, At{18, 23}, Size{3, 3});

    const Topic topic = read_topic(names, k);
    window_print(tk, header, 1, 1, topic.title);

    const NumberStore store = [&cells, &display](Toolkit& t, double value) {
        store_in_memory_cell(t, cells, display, value);
    };
    constexpr ListMode kMode{.selection_off = true, .pick = true, .left_right_disabled = true};
    ListOptions options{.mode = kMode};
    for (;;) {
        const ListChoice choice = list_window(tk, text, topic.lines, options, store);
        if (choice.selection == 0 || choice.key == KeyResult::escape()) break;
        options = choice.back_here(kMode);  // Enter: the same page and line again
    }
}

}  // namespace

void show_reference(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                    const ReferenceNames& names) {
    // Where the topic list stood when a topic was opened, to come back to it.
    std::optional<ListChoice> back;
    for (;;) {
        if (auto reason = dos::read_failure(names.text)) {
            // A text that is there but cannot be read is not missing: the box says why.
            message_box(tk, 20, 4,
                        *reason == std::errc::no_such_file_or_directory
                            ? missing_file_text(names.text, names.folder)
                            : "Error > " + dos::cannot_read_text(names.text, *reason));
            break;
        }
        Window title = open_title(tk);
        Window list = open_list_frame(tk);
        const std::vector<std::string> titles = read_topic_titles(names);
        if (titles.empty()) {
            window_print(tk, list, 2, 1, "No topics: no line of " + names.text + " starts with *");
        }

        constexpr ListMode kMode{.left_right_disabled = true};
        const ListChoice choice =
            list_window(tk, list, titles, back ? back->back_here(kMode) : ListOptions{kMode});
        if (choice.selection == 0) break;

        back = choice;
        list.close();
        title.close();
        show_topic(tk, cells, display, names, choice.selection);
    }
}

}  // namespace miv
