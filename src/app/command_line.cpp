/*
 * Turns the program's arguments into one CommandLine value, which main.cpp switches on, and holds
 * the help text. A line that does not begin with "-" is passed on whole as the tail for the
 * screens; any other is read option by option in a single pass from left to right. Small helpers
 * check the numbers, and the first thing refused ends the parse with a usage_error result and its
 * one line of text. Which options may stand together is checked after the pass, when all of them
 * are known. Nothing is printed here and no table is opened.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "miv_version.h"
#include "platform/shell/command_tail.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

// Written by hand except for the version, so an option or exit status that changes elsewhere has
// to be changed in this text too.
std::string miv_usage() {
    return "usage: miv [--here] [/N]\n"
           "       miv -c VALUE FROM [to|in] TO [--table NAME] [--decimals N] [--fraction N]\n"
           "       miv -c [--table NAME] [--decimals N]\n"
           "       miv --list [UNIT] [--table NAME]\n"
           "       miv --units [KIND]\n"
           "       miv -h | --help | -V | --version\n"
           "  MIV " +
           std::string(version::kProgram) +
           ", the unit conversion calculator for the 80 x 25 text screen.\n"
           "  /N          start without the banner screen\n"
           "  --here      work in the current folder, whatever it holds\n"
           "  -c VALUE FROM TO\n"
           "              convert VALUE from one unit to another and print the result, with\n"
           "              no screen and nothing written: miv -c 5 mi km, miv -c 100 F C,\n"
           "              miv -c 1 mile in km, miv -c '3 3/8' in cm. Any two units of one kind\n"
           "              convert, exactly, by the unit model (miv.unt): a symbol in its letter\n"
           "              case (mW, MW; F C K R the temperature scales), with a prefix (GHz), a\n"
           "              name in any case (US gallon), compounds (mi/h, kWh/100km, m^2), sums\n"
           "              (miv -c '5 ft 11 in' cm) and unit lists (miv -c 180 cm ft+in).\n"
           "              A word that is none of these is taken only as the start of one\n"
           "              unit's name of 4 letters or more (fahr), and said on stderr.\n"
           "              VALUE - converts one value a line of standard input, each answered\n"
           "              at once; a bad line is said with its number and the run goes on.\n"
           "              With no VALUE on a terminal, -c prompts (convert> ) for lines of\n"
           "              VALUE FROM [to|in] TO until Ctrl+D or quit, with line editing, Tab\n"
           "              completion of unit names and a history kept in the MIV folder;\n"
           "              without a terminal it converts such lines from standard input.\n"
           "              VALUE may be a fraction (3/8, 3 3/8); 2,5 is 2.5, 1,000 is 1000.\n"
           "  --table NAME  only that table (metric.dat, or metric)\n"
           "  --decimals N  the result's fraction cut to N digits, as on the screens\n"
           "  --fraction N  the result as the nearest N-th, reduced (--fraction 16: 3 3/8)\n"
           "  --stop-on-error  with VALUE -, stop at the first line that is not converted\n"
           "  --list [UNIT]  every conversion (of UNIT, matched as -c matches it), one a\n"
           "              line: from, to, factor, category, table\n"
           "  --units [KIND]  every unit of KIND (length, mass...) with its symbols, kind,\n"
           "              dimension and exact size in SI units, one a line; the kinds without\n"
           "              KIND; every unit with all\n"
           "  -h, --help  this text;  -V, --version  the version\n"
           "  Exit status of -c: 0 converted, 1 no such unit or conversion (the nearest\n"
           "  names on stderr), a value that is no number, a line not converted, input\n"
           "  that could not be read or output that could not be written (a full disk),\n"
           "  2 ambiguous (the candidates on stderr) or a usage error.\n"
           "  In INDEX, / on the letter bar finds conversions by a part of a name or symbol.\n"
           "  MIV writes miv.cfg, mem.tmp and dir.tmp in one folder, the MIV folder, and\n"
           "  nowhere else: the folder it is started in when that holds miv.cfg, or with\n"
           "  --here; else $MIV_HOME (an existing folder); else, for an installed MIV, its\n"
           "  own folder $XDG_DATA_HOME/miv or ~/.local/share/miv. An installed MIV reads the\n"
           "  shipped tables in place, read-only; a table of the MIV folder wins over a\n"
           "  shipped one of the same name. -c and --list read the same tables and write\n"
           "  nothing, nor make the MIV folder.\n";
}

namespace {

// The most parts --fraction takes: far finer than any rule or scale is divided.
constexpr int kMostFractionParts = 1000000;

// 1 to the most parts; nothing for anything else.
std::optional<int> fraction_parts(const std::string& text) {
    // Seven characters are just enough for 1000000 and keep std::stoi far from overflow, which it
    // would report by throwing. Letting digits alone through refuses signs, blanks and "1.5" as
    // well.
    if (text.empty() || text.size() > 7 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    // "0" and "9999999" pass the test of the text and are stopped here.
    if (n < 1 || n > kMostFractionParts) return std::nullopt;
    return n;
}

// 0 to the most decimals; nothing for anything else.
std::optional<int> decimals_count(const std::string& text) {
    // Two characters keep n at 99 or less, so the sum below cannot overflow. A kMostDecimals of
    // three digits would need a greater length here.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12", n goes from 0 to 1, then to 1 * 10 + 2 = 12.
        n = n * 10 + (c - '0');
    }
    if (n > kMostDecimals) return std::nullopt;
    return n;
}

// Starts from a fresh CommandLine, so nothing read before the error, --here included, reaches the
// caller.
CommandLine usage_error(std::string line) {
    CommandLine command;
    command.action = CommandAction::usage_error;
    command.error = std::move(line);
    return command;
}

}  // namespace

// Never fails outright: a bad line comes back with the action usage_error. The action stays
// screens unless an option changes it, and oneshot gathers what -c and --list need.
CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine command;
    command.tail = command_tail(argc, argv);
    const std::string_view start = trim_leading_blanks(command.tail);
    // The DOS tail, as ever: "/N", anything else, and a lone "-", which names no option.
    if (!start.starts_with('-') || trim_blanks(start) == "-") return command;

    // From here the tail is set again only by "/N" or by "--"; left as it was, the screens would
    // be given the options as their tail.
    command.tail.clear();
    // These three wait for the end of the pass, when clashes can be seen. The prompt flag means
    // that -c has come without its value.
    bool list = false;
    bool prompt = false;
    bool units = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // After -c, what follows is its value and units, as after -- in any shell command
            // (miv -c -- -40 C F); never a tail the screens would read and -c drop unsaid.
            if (command.action == CommandAction::convert) {
                // In "miv -c -- -40 C F" the "--" left -c without a value, so -40 fills it and C
                // and F become words. In "miv -c 5 -- mi km" the value is already there and both
                // are words. The checks after the loop still run.
                for (++i; i < argc; ++i) {
                    if (prompt) {
                        command.oneshot.value = argv[i];
                        prompt = false;
                    } else {
                        command.oneshot.words.emplace_back(argv[i]);
                    }
                }
                break;
            }
            // What follows is the DOS tail, even where it begins with "-".
            command.tail = command_tail(argc - i, argv + i);
            // The "--" now stands where the program's name stood in the first call: for "miv
            // --here -- -x", i is 2 and two entries are passed, "--" and "-x".
            break;
        }
        if (arg == "-h" || arg == "--help") {
            // Returns at once, so later arguments are not checked, while an error further left has
            // already won. A --here before it is kept, and the help uses it to describe the
            // folder.
            command.action = CommandAction::help;
            return command;
        } else if ((arg == "-V" || arg == "--version")) {
            command.action = CommandAction::version;
            return command;
        } else if (arg == "--here") {
            command.here = true;
        } else if (arg == "-c" || arg == "--convert") {
            // The value comes next, whatever it begins with (-40 is a temperature), but for a
            // long option: -c with no value is the prompt.
            command.action = CommandAction::convert;
            // A lone "-" is a value too, the one that asks for standard input. In "miv -c --table
            // metric" the next argument begins with "--", so it is left for the loop to read as an
            // option.
            const bool value = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--");
            if (value) command.oneshot.value = argv[++i];
            prompt = !value;
        } else if (arg == "--stop-on-error") {
            command.oneshot.stop_on_error = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--table" || arg.starts_with("--table=")) {
            if (arg == "--table" && i + 1 >= argc) return usage_error("--table needs a NAME");
            // The 8 is the length of "--table=". The separate form takes the next argument
            // whatever it begins with; the test above has made sure there is one.
            command.oneshot.table = arg == "--table" ? argv[++i] : std::string(arg.substr(8));
            // Catches "--table=" and an empty argument after --table, as an empty table name means
            // that none was asked for.
            if (command.oneshot.table.empty()) return usage_error("--table needs a NAME");
        } else if (arg == "--decimals" || arg.starts_with("--decimals=")) {
            if (arg == "--decimals" && i + 1 >= argc) return usage_error("--decimals needs N");
            // The 11 is the length of "--decimals=", and "--fraction=" below is just as long.
            const std::string n = arg == "--decimals" ? argv[++i] : std::string(arg.substr(11));
            auto count = decimals_count(n);
            if (!count) {
                return usage_error("--decimals takes a whole number from 0 to " +
                                   std::to_string(kMostDecimals) + ", not '" + n + "'");
            }
            // Kept as an optional, so --decimals 0 still counts as given in the checks at the end.
            command.oneshot.decimals = count;
        } else if (arg == "--fraction" || arg.starts_with("--fraction=")) {
            if (arg == "--fraction" && i + 1 >= argc) return usage_error("--fraction needs N");
            const std::string n = arg == "--fraction" ? argv[++i] : std::string(arg.substr(11));
            const auto parts = fraction_parts(n);
            if (!parts) {
                return usage_error("--fraction takes a whole number from 1 to " +
                                   std::to_string(kMostFractionParts) + ", not '" + n + "'");
            }
            command.oneshot.fraction = parts;
        } else if (arg == "--units") {
            units = true;
            // One word at most is taken as the kind; in "miv --units mass length" the second falls
            // through to "unexpected argument".
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("-"))
                command.units_kind = argv[++i];
        } else if (arg.size() > 1 && arg.starts_with('-')) {
            // Has to follow the known options. A lone "-" passes on to the branches below, and
            // after -c a unit word that begins with "-" needs "--" before it.
            return usage_error("unknown option '" + std::string(arg) + "'");
        } else if (command.action == CommandAction::convert || list) {
            // Words are accepted once -c or --list has been read, not before: "miv --here km
            // --list" is refused at km.
            command.oneshot.words.emplace_back(arg);
        } else if (text::upper(arg) == "/N") {
            // Reached when neither -c nor --list came earlier, as in "miv --here /n"; the screens
            // get the capital form.
            command.tail = "/N";
        } else {
            return usage_error("unexpected argument '" + std::string(arg) + "'");
        }
    }
    if (units) {
        // An action other than screens means -c was given. --here is let through, since it chooses
        // the folder the model is looked for in.
        if (command.action != CommandAction::screens || list || !command.oneshot.table.empty() ||
            command.oneshot.decimals || command.oneshot.fraction)
            return usage_error("--units goes alone");
        command.action = CommandAction::units;
        return command;
    }
    if (command.action == CommandAction::convert) {
        if (list) return usage_error("-c and --list do not go together");
        if (prompt) {
            // The value must directly follow -c or a "--". In "miv -c --table metric 5 mi km" the
            // 5 has become a word, so the line is refused rather than prompted for.
            if (!command.oneshot.words.empty())
                return usage_error("-c needs VALUE FROM [to|in] TO");
            command.action = CommandAction::prompt;
            return command;
        }
        // Comes before the checks below, so they see the value and words as this call leaves them.
        join_fraction(command.oneshot);
        // A VALUE with its units ('5 ft 11 in') needs only TO.
        const bool value_has_units =
            std::any_of(command.oneshot.value.begin(), command.oneshot.value.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // A lower bound: "to" or "in" is counted as a word here, so "miv -c 5 mi to km" has three.
        if (command.oneshot.words.size() < (value_has_units ? 1u : 2u))
            return usage_error("-c needs VALUE FROM [to|in] TO");
        return command;
    }
    if (list) {
        // A table name and words are both allowed with --list, and words may be absent, which
        // lists everything.
        if (command.oneshot.decimals || command.oneshot.fraction)
            return usage_error("--decimals and --fraction belong to -c");
        command.action = CommandAction::list;
        return command;
    }
    // Just the screens are left by now, and they take none of these, so "miv --decimals 2" is
    // refused instead of starting with the option ignored.
    if (!command.oneshot.table.empty() || command.oneshot.decimals || command.oneshot.fraction)
        return usage_error("--table, --decimals and --fraction belong to -c or --list");
    return command;
}

}  // namespace miv
