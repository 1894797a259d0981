// QUORDELL: sorts the lines of a text file in place, in the order of their upper-cased text,
// through run files of 250 lines that are sorted one by one and then merged.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string_view>

#include "tools/quordell/threads.h"

namespace miv::quordell {

enum class MergeMethod {
    chain,  // run after run, two files at a time: the reference order
    fast,   // the same order computed in one pass
};

// One run of the program for its command tail; the prompt's answer is read from keyboard and
// every progress line goes to console. Returns the exit status. interrupted is asked between
// steps: when it says so, the run tidies up (no work file left, the input under its own name)
// and ends with an error line, unless the sorted file is in place already.
// The progress lines go to console, the error lines to errors. Returns 0 when sorted (or usage
// or the version was asked for), 1 on error, 2 for an unknown option. Its threads start through
// threads; a thread that cannot start leaves its work to the others, this one at the least.
int run_quordell(std::string_view tail, std::istream& keyboard, std::ostream& console,
                 std::ostream& errors, MergeMethod method = MergeMethod::fast,
                 const std::function<bool()>& interrupted = {}, const Threads& threads = {});

// The same with every line on console.
inline int run_quordell(std::string_view tail, std::istream& keyboard, std::ostream& console,
                        MergeMethod method = MergeMethod::fast,
                        const std::function<bool()>& interrupted = {}) {
    return run_quordell(tail, keyboard, console, console, method, interrupted);
}

}  // namespace miv::quordell
