// MIV from start-up to shutdown.
#pragma once

#include <string>
#include <string_view>

#include "shell/application.h"

namespace miv {

// Shown at start when another MIV works in the same folder.
inline constexpr std::string_view kAnotherMiv = "Another MIV is running in this folder";

// True when the whole command tail is "/N" (in either case): start without the banner.
bool banner_suppressed(std::string_view command_tail);

// The start-up steps, in order, up to the main menu.
void start_up(Application& app);
// After EXIT: the memory cells saved, the screen left cleared in grey on black.
void shut_down(Application& app);

// start_up, the main menu until EXIT, shut_down.
void run_miv(Application& app);

}  // namespace miv
