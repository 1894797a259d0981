// The printer port of the settings as an output device. Only the printer ports open here: a
// port setting that names the screen must not scribble echo lines over the windows.
#pragma once

#include <optional>
#include <string_view>

#include "platform/files/dos_files.h"
#include "platform/files/output_device.h"
#include "platform/text/letter_case.h"

namespace miv {

inline std::optional<OutputDevice> open_printer(std::string_view port, ScreenModel& screen) {
    if (text::upper(port) == "SCRN:") return std::nullopt;
    return OutputDevice::open(port, screen);
}

}  // namespace miv
