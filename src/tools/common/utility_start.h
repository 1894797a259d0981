// How the utilities read their command tail: the Linux options (-h, --help, -V, --version, "--"
// before a name that begins with "-") ahead of the file name the tail names.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace miv {

struct UtilityTexts {
    std::string_view program;  // "MIVDAT"
    std::string_view purpose;  // what follows the version on the title line
    std::string_view usage;    // the --help text, lines ended by '\n'
};

// The version line: the program and the utilities' version, "MIVDAT V1.4".
std::string utility_version(std::string_view program);

struct TailOptions {
    std::optional<int> status;  // the run ends at once with this status (help, version, error)
    std::string_view rest;      // otherwise the file part of the tail, options taken off
};

// Answers -h/--help and -V/--version on out; an unknown option gets one line and the usage on
// err and status 2. A tail that does not begin with "-" (or is a lone "-") is all file name;
// "--" ends the options, so "-- -x.dat" names -x.dat.
TailOptions read_options(std::string_view tail, const UtilityTexts& texts, std::ostream& out,
                         std::ostream& err);

}  // namespace miv
