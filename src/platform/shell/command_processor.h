// What the program asks of the command processor: an interactive shell (SYSTEM) and starting
// the PLAX program in its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/full_screen.h"

namespace miv {

// Leaves full-screen mode, prints lines (CP437) on the normal terminal, runs the user's shell
// ($SHELL, else /bin/sh) interactively until it exits, then returns to full-screen mode and
// repaints. Typing EXIT (or exit) ends bash, zsh, fish, dash, ksh and other POSIX shells: they
// start with their usual start-up files plus an EXIT command. Ctrl+C inside the shell belongs
// to the shell. Returns false when no shell could be started; the user has then seen why and
// pressed Enter.
bool run_command_shell(FullScreen& terminal, const std::vector<std::string>& lines);
// As above, printing the rows of the screen above its cursor: what the program wrote on the
// cleared screen just before (trailing blanks dropped).
bool run_command_shell(FullScreen& terminal);

// plax.cfg (any case) exists in the current directory and can be read.
bool plax_installed();

// When PLAX is installed, leaves full-screen mode and replaces this process with ./plax (found
// case-insensitively). Returns only when that fails, back in full-screen mode with false.
bool start_plax(FullScreen& terminal);

}  // namespace miv
