// The calculator visit over the application's state, for the main menu and the mode loop.
#pragma once

#include "calc/calculator_visit.h"
#include "shell/application.h"

namespace miv {

// One visit of MOLK starting from app.calculator_start, which receives the result at the end.
CalculatorExit visit_calculator(Application& app);

}  // namespace miv
