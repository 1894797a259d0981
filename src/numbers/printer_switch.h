// F5: the printer echo on or off, with a check that the printer answers when it goes on.
#pragma once

#include "numbers/display_settings.h"
#include "screen/toolkit.h"

namespace miv {

// Sends one line holding a blank to the printer port; false when the port does not answer.
bool printer_responds(Toolkit& tk, const DisplaySettings& display);

// On goes off. Off goes on, then the printer is checked; when it does not answer, the bell
// sounds, "Printer not responding" is shown and the printer goes off again.
void toggle_printer(Toolkit& tk, DisplaySettings& display);

}  // namespace miv
