// miv's command line. A tail that does not begin with "-" is the DOS tail the screens read
// ("/N": no banner); one that does is read as options, in the Linux way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "oneshot/oneshot.h"

namespace miv {

enum class CommandAction {
    screens,      // the full-screen program
    help,         // usage on stdout, exit 0
    version,      // the version on stdout, exit 0
    usage_error,  // one line and the usage on stderr, exit 2
    convert,      // -c: one conversion (or one a line) on stdout, no terminal
    list,         // --list: the conversions, one a line
    prompt,       // -c with no value: the prompt on a terminal, else request lines from stdin
    units,        // --units [KIND]: the unit model's units of a kind, or its kinds
};

struct CommandLine {
    CommandAction action = CommandAction::screens;
    std::string tail;        // for the screens: the DOS command tail ("/N" after options too)
    bool here = false;       // --here: work in the current folder, whatever it holds
    std::string error;       // usage_error: the one line, without the program name
    OneShotRequest oneshot;  // convert and list
    std::string units_kind;  // units: the kind asked for; empty: the kinds
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The usage text of --help and of a usage error.
std::string miv_usage();

}  // namespace miv
