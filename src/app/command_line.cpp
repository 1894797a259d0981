#include "app/command_line.h"

#include <string_view>

#include "miv_version.h"
#include "platform/shell/command_tail.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

std::string miv_usage() {
    return "usage: miv [/N]\n"
           "       miv [--here] [/N]\n"
           "       miv -h | --help | -V | --version\n"
           "  MIV " +
           std::string(version::kProgram) +
           ", the unit conversion calculator for the 80 x 25 text screen.\n"
           "  /N          start without the banner screen\n"
           "  --here      work in the current folder, whatever it holds\n"
           "  -h, --help  this text;  -V, --version  the version\n"
           "  MIV writes miv.cfg, mem.tmp and dir.tmp in one folder, the MIV folder, and\n"
           "  nowhere else: the folder it is started in when that holds miv.cfg, or with\n"
           "  --here; else $MIV_HOME (an existing folder); else, for an installed MIV, its\n"
           "  own folder $XDG_DATA_HOME/miv or ~/.local/share/miv. An installed MIV reads the\n"
           "  shipped tables in place, read-only; a table of the MIV folder wins over a\n"
           "  shipped one of the same name.\n";
}

namespace {

CommandLine usage_error(std::string line) {
    CommandLine command;
    command.action = CommandAction::usage_error;
    command.error = std::move(line);
    return command;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine command;
    command.tail = command_tail(argc, argv);
    const std::string_view start = trim_leading_blanks(command.tail);
    // The DOS tail, as ever: "/N", anything else, and a lone "-", which names no option.
    if (!start.starts_with('-') || trim_blanks(start) == "-") return command;

    command.tail.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // What follows is the DOS tail, even where it begins with "-".
            command.tail = command_tail(argc - i, argv + i);
            break;
        }
        if (arg == "-h" || arg == "--help") {
            command.action = CommandAction::help;
            return command;
        } else if ((arg == "-V" || arg == "--version")) {
            command.action = CommandAction::version;
            return command;
        } else if (arg == "--here") {
            command.here = true;
        } else if (arg.size() > 1 && arg.starts_with('-')) {
            return usage_error("unknown option '" + std::string(arg) + "'");
        } else if (text::upper(arg) == "/N") {
            command.tail = "/N";
        } else {
            return usage_error("unexpected argument '" + std::string(arg) + "'");
        }
    }
    return command;
}

}  // namespace miv
