#include "tools/common/utility_start.h"

#include <string>

#include "miv_version.h"
#include "platform/shell/command_tail.h"
#include "platform/text/blanks.h"
#include "tools/common/file_failure.h"

namespace miv {

std::string utility_version(std::string_view program) {
    return std::string(program) + " " + version::kUtilities;
}

bool answer_help_or_version(std::string_view tail, std::string_view usage, std::string_view version,
                            std::ostream& out) {
    if (asks_for_help(tail)) {
        out << usage;
        return true;
    }
    if (asks_for_version(tail)) {
        write_line(out, version);
        return true;
    }
    return false;
}

IndexerStart start_indexer(std::string_view tail, const UtilityTexts& texts, std::ostream& out) {
    const std::string version = utility_version(texts.program);
    if (answer_help_or_version(tail, texts.usage, version, out)) return {};
    std::string_view typed = trim_leading_blanks(tail);
    if (typed.empty()) {
        write_line(out, " ");
        write_line(out, "Error > no file specified.");
        write_line(out, " ");
        write_line(out, "example:  C:>" + std::string(texts.program) + " filename.ext");
        return {std::nullopt, 1};
    }
    write_line(out, " ");
    write_line(out, version + std::string(texts.purpose));
    write_line(out, " ");
    WorkFileNames names = work_file_names(typed);
    if (names_collide(names)) {
        report_error(out, texts.spacer,
                     "Error > file name is reserved for work files: " + names.given);
        return {std::nullopt, 1};
    }
    return {std::move(names), 0};
}

}  // namespace miv
