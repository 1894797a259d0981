// How the utilities start and end: the Linux options (-h, --help, -V, --version, "--" before a
// name that begins with "-", and --cut for the indexers) ahead of the file name the tail names,
// and the process around a run (signals that would kill a write, memory that runs out, the check
// that the report reached standard output).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace miv {

struct UtilityTexts {
    std::string_view program;  // "MIVDAT"
    std::string_view purpose;  // what follows the version on the title line
    std::string_view usage;    // the --help text, lines ended by '\n'
    bool takes_cut = false;    // --cut is one of its options
};

// The title line's version: the program and the utilities' version, "MIVDAT V1.4".
std::string utility_version(std::string_view program);

// What -V prints: the command's name and the version, "mivdat 1.4", as miv -V says "miv 1.4".
std::string version_line(std::string_view program);

struct TailOptions {
    std::optional<int> status;  // the run ends at once with this status (help, version, error)
    std::string_view rest;      // otherwise the file part of the tail, options taken off
    bool cut = false;           // --cut: lines longer than a record are cut, not refused
};

// Answers -h/--help and -V/--version on out; an unknown option gets one line and "Try
// 'mivdat --help'." on err, and status 2. A tail that does not begin with "-" (or is a lone "-")
// is all file name; "--" ends the options, so "-- -x.dat" names -x.dat.
TailOptions read_options(std::string_view tail, const UtilityTexts& texts, std::ostream& out,
                         std::ostream& err);

// The line that ends a run whose memory ran out: "mivdat: out of memory", and where the input
// is when that is known ("T.DAT is unchanged").
void report_out_of_memory(std::ostream& err, std::string_view program, std::string_view where = {});

// The process around a utility's run. A standard descriptor the process was started without
// is held, so that no file of the run takes its number. A write past the file size limit or into a
// closed pipe fails with its reason (EFBIG, EPIPE) and takes the run's own failure path, instead of
// a signal ending the process with its work files behind. Memory that runs out anywhere the run did
// not catch it ends with one line and status 1. At the end, a report that did not reach standard
// output is said ("mivdat: cannot write: REASON") and the status is 1.
int utility_process(std::string_view program, const std::function<int()>& run);

}  // namespace miv
