// The calculator's angle unit: the setting token, and what an angle in it is in radians.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal_number.h"

namespace miv {

enum class AngleUnit { degrees, radians, grads };

// "DEG ", "RAD ", "GRAD"; nothing for any other text (a damaged configuration).
std::optional<AngleUnit> angle_unit_of(std::string_view token);

// Shift+F5: "DEG " -> "RAD " -> "GRAD" -> "DEG "; any other text stays as it is.
void cycle_angle_unit(std::string& token);

// Radians in one unit, to the decimal precision: pi / 180, 1, pi / 200.
Decimal radians_per(AngleUnit unit);

}  // namespace miv
