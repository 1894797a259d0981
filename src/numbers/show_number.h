// Writes a number, formed by number_display_text, on the screen at the cursor (in the current
// colors) or to the printer port. Every number the program shows or prints goes through here.
#pragma once

#include "formats/display_settings.h"
#include "platform/terminal/screen_model.h"

namespace miv {

struct NumberOutput {
    bool to_printer = false;  // the configured printer port instead of the screen
    bool end_line = false;    // a blank and a line end follow the number
};

// In the decimals and exponential display of the settings: on the screen model, or through the
// printer port of the settings. False when the port could not be opened or written (a port
// that does not answer, or a setting that names no printer port).
bool show_number(ScreenModel& screen, const DisplaySettings& display, double value,
                 NumberOutput output = {});

}  // namespace miv
