/*
 * Splits a command tail into one leading option and the file part, answering help and version
 * requests itself. A caller ends the run when a status is set and otherwise goes on with the rest,
 * which is a view into the tail and needs the tail's text to stay alive.
 */
#include "tools/common/utility_start.h"

#include <string>

#include "miv_version.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"
#include "tools/common/file_failure.h"

namespace miv {

std::string utility_version(std::string_view program) {
    return std::string(program) + " " + version::kUtilities;
}

TailOptions read_options(std::string_view tail, const UtilityTexts& texts, std::ostream& out,
                         std::ostream& err) {
    std::string_view rest = trim_leading_blanks(tail);
    if (!rest.starts_with('-') || rest == "-") return {std::nullopt, rest};
    // Without a blank, find gives npos and the whole rest is the option.
    std::string_view option = rest.substr(0, rest.find(' '));
    std::string_view after = trim_leading_blanks(rest.substr(option.size()));
    if (option == "--") return {std::nullopt, after};
    if (option == "-h" || option == "--help") {
        out << texts.usage;
        return {0, {}};
    }
    if (option == "-V" || option == "--version") {
        write_line(out, utility_version(texts.program));
        return {0, {}};
    }
    err << text::lower(texts.program) << ": unknown option " << option << '\n' << texts.usage;
    return {2, {}};
}

}  // namespace miv
