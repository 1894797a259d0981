// The files an index generator derives from the name it is given.
#pragma once

#include <string>
#include <string_view>

namespace miv {

struct WorkFileNames {
    std::string given;   // the input, as named
    std::string base;    // the given name up to the first "." of its file name
    std::string index;   // base + ".NDX"
    std::string work;    // base + ".TMP": the rewritten input
    std::string backup;  // base + ".OLD": the input while the work file takes its name
};

// Names for an upper-cased given name.
WorkFileNames work_file_names(std::string_view given);

// The given name is one of the derived names, so the run would overwrite or delete its input.
bool names_collide(const WorkFileNames& names);

}  // namespace miv
