/*
 * Turns a directory listing into a list of data file names. Each line is upper-cased and searched
 * from its end for a free-standing DAT field, and lines without one are skipped.
 */
#include "convert/data_file_list.h"

#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
#include "platform/text/letter_case.h"

namespace miv {

std::optional<std::string> data_file_name(std::string_view line) {
    const std::string text = text::upper(line);
    constexpr std::string_view field = "DAT";
    // From the end: a name may hold DAT itself, the fields after the extension never do.
    for (std::size_t at = text.rfind(field); at != std::string::npos && at > 0;
         at = text.rfind(field, at - 1)) {
        // For "DATES   DAT  1024" the last DAT is at 8, with a blank on both sides, so the name
        // ends at 4: "DATES". The DAT inside DATES would fail this test.
        const std::size_t after = at + field.size();
        const bool whole_word = text[at - 1] == ' ' && (after == text.size() || text[after] == ' ');
        if (!whole_word) continue;
        const std::size_t end = text.find_last_not_of(' ', at - 1);
        if (end == std::string::npos) return std::nullopt;
        return text.substr(0, end + 1);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> read_data_file_names(std::string_view list_name) {
    const auto lines = dos::read_lines(list_name);
    if (!lines) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& line : *lines) {
        auto name = data_file_name(line);
        if (!name) continue;
        // Tested before adding, so 250 names pass and the 251st stops the program; skipped lines
        // do not count.
        if (names.size() == kMaxDataFiles) {
            throw FatalStop({"Error > Max number of data files exceeded.", "", "The max is 250."});
        }
        names.push_back(std::move(*name));
    }
    return names;
}

}  // namespace miv
