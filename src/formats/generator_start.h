// How the two index generators begin: the command tail, their title and their file names.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "formats/work_file_names.h"

namespace miv {

struct GeneratorTexts {
    std::string_view program;  // "MIVDAT"
    std::string_view purpose;  // what follows the version on the title line
    std::string_view usage;    // the --help text, lines ended by '\n'
    std::string_view spacer;   // the line ahead of an error line
};

// A console line.
void write_line(std::ostream& out, std::string_view line);

// Answers a tail of --help or --version, and an empty tail with the "no file specified" lines,
// setting status; otherwise writes the title lines and gives the names for the file the tail
// names (upper-cased, leading blanks removed). A name the run would use for its own files is
// refused, since the run would overwrite or delete its input.
std::optional<WorkFileNames> start_generator(std::string_view tail, const GeneratorTexts& texts,
                                             std::ostream& out, int& status);

}  // namespace miv
