// The files an index generator derives from the name it is given.
#pragma once

#include <string>
#include <string_view>

namespace miv {

struct WorkFileNames {
    std::string typed;       // the input as typed: a file of exactly this name comes first
    std::string given;       // the input as the console shows it, upper-cased
    std::string base;        // typed up to the first "." of its file name
    std::string index;       // base + ".ndx"
    std::string work;        // base + ".tmp": the rewritten input
    std::string backup;      // base + ".old": the input while the work file takes its name
    std::string index_work;  // base + "nd2": the new index, until it takes the index's name
};

// Names for a file name as typed (leading blanks removed).
WorkFileNames work_file_names(std::string_view typed);

// A file name as the console shows it.
std::string console_name(std::string_view name);

// The given name is one of the derived names, so the run would overwrite or delete its input.
bool names_collide(const WorkFileNames& names);

}  // namespace miv
