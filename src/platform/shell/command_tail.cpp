/*
 * Joins a utility's arguments into one string and reads from it a file name or a request for help
 * or the version.
 */
#include "platform/shell/command_tail.h"

#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

std::string command_tail(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

std::string tail_file_name(std::string_view tail) {
    return text::upper(trim_leading_blanks(tail));
}

// The whole tail must match: "--help x" is not a request.
bool asks_for_help(std::string_view tail) {
    return trim_blanks(tail) == "--help";
}
bool asks_for_version(std::string_view tail) {
    return trim_blanks(tail) == "--version";
}

}  // namespace miv
