// The conversion screen: a value typed in the From unit of the picked record, converted by its
// factor (or a temperature formula) and shown in the To unit, with the memory cells, the
// setting keys F3, F4, F5, the printer echo and K to the calculator.
#pragma once

#include "convert/mode_loop.h"
#include "formats/data_record.h"

namespace miv {

// Runs the screen for record until Esc (ScreenMode::none) or K (ScreenMode::calculator). It
// opens showing values.last_input and values.last_result and leaves its last conversion in
// them.
ScreenMode conversion_screen(ConvertContext& context, const data_record& record,
                             ConversionValues& values);

// The conversion screen and the calculator taking turns for one record, from 0 and 0.
void run_mode_loop(ConvertContext& context, const data_record& record);

}  // namespace miv
