/*
 * Gathers the parts of the application state a calculator visit needs into one context and passes
 * its exit back.
 */
#include "shell/calculator_entry.h"

namespace miv {

CalculatorExit visit_calculator(Application& app) {
    CalculatorContext context{app.tk,           app.settings.display, app.settings.angle_unit,
                              app.memory,       app.calculator_start, app.versions.calculator,
                              app.decimal_comma};
    return calculator_visit(context);
}

}  // namespace miv
