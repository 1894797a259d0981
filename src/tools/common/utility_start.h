// How the utilities begin: --help and --version, the title lines, and the file the command tail
// names.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "tools/common/work_file_names.h"

namespace miv {

struct UtilityTexts {
    std::string_view program;  // "MIVDAT"
    std::string_view purpose;  // what follows the version on the title line
    std::string_view usage;    // the --help text, lines ended by '\n'
    std::string_view spacer;   // the line ahead of an error line
};

// The version line: the program and the utilities' version, "MIVDAT V1.4".
std::string utility_version(std::string_view program);

// Writes the usage or the version when the tail asks for one; true when it did.
bool answer_help_or_version(std::string_view tail, std::string_view usage, std::string_view version,
                            std::ostream& out);

struct IndexerStart {
    std::optional<WorkFileNames> names;  // the run goes on with these
    int status = 0;                      // the exit status when it does not
};

// Answers --help and --version, and an empty tail with the "no file specified" lines;
// otherwise writes the title lines and gives the names for the file the tail names. A name the
// run would use for its own files is refused, since the run would overwrite or delete its input.
IndexerStart start_indexer(std::string_view tail, const UtilityTexts& texts, std::ostream& out);

}  // namespace miv
