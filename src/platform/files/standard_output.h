// The end of a program's output: whether everything it wrote reached its standard output. A
// full disk or a closed pipe is not a success: it is said as "PROGRAM: cannot write: REASON".
#pragma once

#include <iosfwd>
#include <string_view>

namespace miv {

// Flushes out (and the C stream under it) and tells whether every write reached the file; when
// one did not, writes "PROGRAM: cannot write: REASON" to err. Call it on each flush that matters
// and at the end; a program that gets false exits 1.
bool standard_output_reached(std::ostream& out, std::string_view program, std::ostream& err);

}  // namespace miv
