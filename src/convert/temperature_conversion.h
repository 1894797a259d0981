// Temperatures have different zero points, so a conversion whose factor text is "INTERNAL" is
// computed by one of twelve fixed formulas, chosen by the scale words in its unit names.
#pragma once

#include <optional>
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
inline constexpr std::string_view kBelowAbsoluteZero = "Value below absolute zero";

// Absolute zero on a scale: 0 kelvin and rankine, -273.15 celsius, -459.67 fahrenheit; nothing
// for a unit that names no scale.
std::optional<Decimal> absolute_zero(TemperatureScale scale);

struct TemperatureResult {
    std::string_view formula_text;  // shown in place of a factor; "not available" without one
    // The converted value, 0 without a formula; nothing when it is beyond the 64-bit range or
    // below absolute zero.
    std::optional<DecimalNumber> result;
    // t is colder than absolute zero on the From scale: no such temperature, so no result.
    bool below_absolute_zero = false;
};

// Computes at full decimal precision and rounds once, so 100 celsius is 212 fahrenheit and
// 273.15 kelvin 32 fahrenheit. A t below absolute zero on the From scale of a formula is
// refused rather than converted (-1 kelvin is no temperature at all).
TemperatureResult temperature_conversion(const DecimalNumber& t, const data_record& record);
// The same between two scales already found: for a record converted again and again.
TemperatureResult temperature_conversion(const DecimalNumber& t, TemperatureScale from,
                                         TemperatureScale to);

}  // namespace miv
