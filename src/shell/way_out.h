// How a run of MIV on the real terminal ends, whichever way it ends: the memory cells are kept,
// the terminal is given back, and only then is anything printed on it, so it stays readable.
#pragma once

#include <functional>

#include "platform/terminal/terminal.h"
#include "shell/application.h"

namespace miv {

// Runs the session and returns the exit status: 0 after EXIT, 1 after a fatal stop (its lines
// printed on the normal terminal) or an unexpected error, 128 + the signal after SIGTERM,
// SIGHUP, SIGINT or SIGQUIT.
int run_to_the_end(Terminal& terminal, Application& app,
                   const std::function<void(Application&)>& session);

}  // namespace miv
