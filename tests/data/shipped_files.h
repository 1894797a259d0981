// The shipped files as the build prepares them: each source file of data/ is copied into a
// fresh folder and run through our own utilities there, and the console lines are kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace miv::shipped {

struct Prepared {
    std::string console;     // every line the utilities wrote
    bool succeeded = false;  // every utility ended with status 0
    std::string text;        // the file in its fixed layout
    std::string index;       // its index file
};

// quordell then mivdat for a table, topgen for the reference text.
Prepared prepare_table(const std::string& name);
Prepared prepare_reference(const std::string& name);

std::string read_source(const std::string& name);
// The copy the build left for the demo folder; empty when there is none.
std::string read_built(const std::string& name);

// Lines of a file, without their CR LF or LF.
std::vector<std::string> lines_of(const std::string& bytes);
// Console lines that report a failure or a group or topic beyond the limit.
std::vector<std::string> error_lines(const std::string& console);

}  // namespace miv::shipped
