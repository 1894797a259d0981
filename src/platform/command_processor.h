// What the program asks of the command processor: an interactive shell (SYSTEM), starting the
// PLAX program in its place, and the listing of the data files (FILES).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace miv {

// Leaves full-screen mode, prints lines (CP437) on the normal terminal, runs the user's shell
// ($SHELL, else /bin/sh) interactively until it exits, then returns to full-screen mode and
// repaints. Typing EXIT (or exit) ends bash, zsh, fish, dash, ksh and other POSIX shells: they
// start with their usual start-up files plus an EXIT command. Ctrl+C inside the shell belongs
// to the shell. Returns false when no shell could be started; the user has then seen why and
// pressed Enter.
bool run_command_shell(Terminal& terminal, const std::vector<std::string>& lines);
// As above, printing the rows of the screen above its cursor: what the program wrote on the
// cleared screen just before (trailing blanks dropped).
bool run_command_shell(Terminal& terminal);

// plax.cfg (any case) exists in the current directory and can be read.
bool plax_installed();

// When PLAX is installed, leaves full-screen mode and replaces this process with ./plax (found
// case-insensitively). Returns only when that fails, back in full-screen mode with false.
bool start_plax(Terminal& terminal);

// Writes list_name (dir.tmp) afresh: one line per *.dat file of the current directory (any case,
// regular files, no hidden ones), the name before its extension upper-cased at the start of the
// line, blanks, "DAT", then size, date and time, the lines sorted as text, no header. Names
// holding control characters are left out: they cannot be one line of a listing.
[[nodiscard]] bool write_data_file_listing(std::string_view list_name);

// One listing line, e.g. "METRIC1  DAT       3045 2026-12-22 13:05".
std::string data_file_listing_line(std::string_view file_name, std::uintmax_t size,
                                   const std::string& date, const std::string& time);

}  // namespace miv
