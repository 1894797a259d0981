/*
 * Joins the program's arguments into one line of text, as a DOS command tail, and reads a file
 * name or a lone option out of it.
 */
#include "platform/command_tail.h"

#include "platform/dos_files.h"

namespace miv {

std::string command_tail(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

// Blanks at the end stay in the name; a tail of blanks alone gives an empty one.
std::string tail_file_name(std::string_view tail) {
    std::size_t start = tail.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return dos::upper(tail.substr(start));
}

static std::string_view stripped(std::string_view tail) {
    std::size_t start = tail.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    std::size_t end = tail.find_last_not_of(' ');
    return tail.substr(start, end - start + 1);
}

// The option must be the whole tail: "--help x" does not match.
bool asks_for_help(std::string_view tail) {
    return stripped(tail) == "--help";
}
bool asks_for_version(std::string_view tail) {
    return stripped(tail) == "--version";
}

}  // namespace miv
