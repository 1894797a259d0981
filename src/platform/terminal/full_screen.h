// What the command processor needs of the full-screen terminal: to leave it for the normal
// terminal and come back, how CP437 text looks there, and what the screen shows. Only this
// header: a program that starts no shell from the screens (the utilities) links no terminal.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/screen_model.h"

namespace miv {

class FullScreen {
public:
    virtual ~FullScreen() = default;
    // Leaves full-screen mode: the normal terminal with its own modes.
    virtual void suspend() = 0;
    // Back to full-screen mode; repaints everything.
    virtual void resume() = 0;
    // CP437 text as the normal terminal shows it: UTF-8 where it takes it, else ASCII.
    virtual std::string for_terminal(std::string_view cp437) const = 0;
    virtual const ScreenModel& shown() const = 0;
};

}  // namespace miv
