// The calculator's angle unit and its tokens.
#pragma once

#include "formats/setting_tokens.h"

namespace miv {

enum class AngleUnit { degrees, radians, grads };

// The panel and miv.cfg show the same token; Shift+F5 steps through them in this order.
inline constexpr SettingTokens<AngleUnit, 3> kAngleUnitTokens{{
    {AngleUnit::degrees, "DEG ", "DEG "},
    {AngleUnit::radians, "RAD ", "RAD "},
    {AngleUnit::grads, "GRAD", "GRAD"},
}};

// Shift+F5: degrees -> radians -> grads -> degrees.
AngleUnit next_angle_unit(AngleUnit unit);

}  // namespace miv
