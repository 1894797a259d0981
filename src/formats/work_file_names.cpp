/*
 * Derives the names by text alone, touching no file, and tells whether the input clashes with one
 * of them.
 */
#include "formats/work_file_names.h"

#include "platform/dos_files.h"

namespace miv {

WorkFileNames work_file_names(std::string_view given) {
    WorkFileNames names;
    names.given = std::string(given);
    // The first "." of the file name itself: "./METRIC.DAT" has the base "./METRIC".
    std::size_t name_start = given.rfind('/');
    name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
    // Without a "." the find gives npos and the whole name is the base.
    names.base = std::string(given.substr(0, given.find('.', name_start)));
    names.index = names.base + ".NDX";
    names.work = names.base + ".TMP";
    names.backup = names.base + ".OLD";
    return names;
}

bool names_collide(const WorkFileNames& names) {
    // Upper case on both sides, so "metric.ndx" collides with its derived "metric.NDX".
    std::string given = dos::upper(names.given);
    for (const std::string* derived : {&names.index, &names.work, &names.backup}) {
        if (given == dos::upper(*derived)) return true;
    }
    return false;
}

}  // namespace miv
