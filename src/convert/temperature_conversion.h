// Temperatures have different zero points, so a conversion whose factor text is "INTERNAL" is
// computed by one of twelve fixed formulas, chosen by the scale words in its unit names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/data_record.h"
#include "numbers/decimal_number.h"

namespace miv {

enum class TemperatureScale { none, celsius, fahrenheit, kelvin, rankine };

// The scale a unit name names: the words celsius, fahrenheit, kelvin and rankine anywhere, in
// any case, tested in that order, the last one found winning ("kelvin (celsius + 273.15)" is
// kelvin).
TemperatureScale temperature_scale(std::string_view unit_name);

inline constexpr std::string_view kNotAvailable = "not available";

struct TemperatureResult {
    std::string formula_text;  // shown in place of a factor; "not available" without a formula
    // The converted value, 0 without a formula; nothing when it is beyond the 64-bit range.
    std::optional<DecimalNumber> result;
};

// Computes at full decimal precision and rounds once, so 100 celsius is 212 fahrenheit and
// 273.15 kelvin 32 fahrenheit.
TemperatureResult temperature_conversion(const DecimalNumber& t, const data_record& record);

}  // namespace miv
