/*
 * Derives the index, work and backup names from one typed name by cutting it at a dot, and
 * compares them in upper case so that a difference in case cannot hide a collision.
 */
#include "tools/common/work_file_names.h"

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace miv {

WorkFileNames work_file_names(std::string_view typed) {
    WorkFileNames names;
    names.typed = std::string(typed);
    names.given = console_name(typed);
    // The first "." of the file name itself: "./METRIC.DAT" has the base "./METRIC".
    std::size_t name_start = typed.rfind('/');
    // Starting past the last slash keeps dots in folder names out of the search: "../data/a.b.dat"
    // gives the base "../data/a".
    name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
    names.base = std::string(typed.substr(0, typed.find('.', name_start)));
    names.index = names.base + ".ndx";
    names.work = names.base + ".tmp";
    names.backup = names.base + ".old";
    names.index_work = names.base + "nd2";
    return names;
}

std::string console_name(std::string_view name) {
    return text::upper(name);
}

bool names_collide(const WorkFileNames& names) {
    // Typing "metric.TMP" collides: its derived work name "metric.tmp" has the same upper-cased
    // form.
    for (const std::string* derived :
         {&names.index, &names.work, &names.backup, &names.index_work}) {
        if (names.given == console_name(*derived)) return true;
    }
    return false;
}

}  // namespace miv
