#include "convert/install_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "convert/data_file_list.h"
#include "platform/files/data_file_listing.h"
#include "platform/files/dos_files.h"
#include "platform/files/miv_folder.h"
#include "platform/files/read_failure.h"
#include "screen/list_window.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

// Closes the file list window, blanking its area and the footer beside it.
void close_file_list(Toolkit& tk, Window& list) {
    list.close();
    clear_rows(tk, {.first_row = 4, .columns = 40});
}

void say_list_cannot_be_made(Toolkit& tk, std::string_view directory_list) {
    message_box(tk, 20, 10, "The file list " + std::string(directory_list) + " cannot be made");
}

// A table that is there but cannot be read: its name and the system's reason. The box moves
// left as far as a long name needs to stay on the screen.
void say_cannot_read(Toolkit& tk, const std::string& name, std::error_code reason) {
    const std::string text = "Error > " + dos::cannot_read_text(name, reason);
    const int width = static_cast<int>(text.size()) + 2;
    message_box(tk, std::max(1, std::min(20, 81 - width)), 10, text);
}

}  // namespace

std::optional<std::string> install_files(Toolkit& tk, std::string_view directory_list,
                                         const std::filesystem::path& shipped) {
    std::optional<std::string> chosen;
    // Set once the list has been made in this visit: a list that still cannot be read then will
    // not be readable after another try either.
    bool listed = false;
    Window list;
    auto make_list = [&] {
        close_file_list(tk, list);
        listed = true;
        if (write_data_file_listing(directory_list, shipped)) return true;
        say_list_cannot_be_made(tk, directory_list);
        return false;
    };
    for (;;) {
        list = open_window(tk, At{19, 4}, Size{17, 17}, SaveUnder::erasable, Clear::yes);
        std::optional<std::vector<std::string>> entries = read_data_file_names(directory_list);
        if (!entries) {
            if (listed) {
                close_file_list(tk, list);
                say_list_cannot_be_made(tk, directory_list);
                return chosen;
            }
            if (!make_list()) return chosen;
            continue;
        }
        const std::size_t files = entries->size();
        entries->emplace_back(kInstallNewFiles);

        const ListChoice choice =
            list_window(tk, list, *entries, {.mode = {.left_right_disabled = true}});
        if (choice.selection == 0) break;
        const auto selected = static_cast<std::size_t>(choice.selection);
        if (selected > files) {
            if (!make_list()) return chosen;
            continue;
        }
        chosen = (*entries)[selected - 1] + ".dat";
        const std::optional<std::error_code> reason =
            dos::read_failure(locate_file(shipped, *chosen).path);
        if (!reason) break;
        if (*reason != std::errc::no_such_file_or_directory) {
            // Not missing: the list is right as it is, and the file is the user's to mend.
            say_cannot_read(tk, *chosen, *reason);
            close_file_list(tk, list);
            continue;
        }
        message_box(tk, 20, 10, kReinstallingFiles);
        if (!make_list()) return chosen;
    }
    close_file_list(tk, list);
    return chosen;
}

}  // namespace miv
