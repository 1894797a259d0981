/*
 * Turns a pair of unit names into scales and looks that pair up in a table of formulas, one row
 * for each ordered pair of different scales. The row supplies both the text to show and the
 * function that computes. Input colder than the From scale's absolute zero is refused before that
 * function runs, and rounding happens once, on its final result.
 */
#include "convert/temperature_conversion.h"

#include <array>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace miv {

namespace {

using Scale = TemperatureScale;

const Decimal k1_8("1.8");
const Decimal k32("32");
const Decimal k273_15("273.15");
const Decimal k491_67("491.67");
const Decimal k459_67("459.67");

// The text and compute of a row must describe the same calculation: the text is only shown, never
// evaluated.
struct Formula {
    Scale from;
    Scale to;
    std::string_view text;
    Decimal (*compute)(const Decimal& t);
};

const std::array<Formula, 12> kFormulas{{
    {Scale::celsius, Scale::fahrenheit, "(t*1.8) + 32",
     [](const Decimal& t) -> Decimal { return decimal_sum(decimal_product(t, k1_8), k32); }},
    {Scale::celsius, Scale::kelvin, "t + 273.15",
     [](const Decimal& t) -> Decimal { return decimal_sum(t, k273_15); }},
    {Scale::celsius, Scale::rankine, "(t * 1.8) + 491.67",
     [](const Decimal& t) -> Decimal { return decimal_sum(decimal_product(t, k1_8), k491_67); }},
    {Scale::fahrenheit, Scale::celsius, "(t - 32)/1.8",
     [](const Decimal& t) -> Decimal {
         // The offset comes off before the division: 98.6 fahrenheit gives 66.6, then 37 celsius.
         return decimal_quotient(decimal_difference(t, k32), k1_8);
     }},
    {Scale::fahrenheit, Scale::kelvin, "(t+459.67)/1.8",
     [](const Decimal& t) -> Decimal { return decimal_quotient(decimal_sum(t, k459_67), k1_8); }},
    {Scale::fahrenheit, Scale::rankine, "t + 459.67",
     [](const Decimal& t) -> Decimal { return decimal_sum(t, k459_67); }},
    {Scale::kelvin, Scale::celsius, "t - 273.15",
     [](const Decimal& t) -> Decimal { return decimal_difference(t, k273_15); }},
    {Scale::kelvin, Scale::fahrenheit, "(t * 1.8) - 459.67",
     [](const Decimal& t) -> Decimal {
         return decimal_difference(decimal_product(t, k1_8), k459_67);
     }},
    {Scale::kelvin, Scale::rankine, "t * 1.8",
     [](const Decimal& t) -> Decimal { return decimal_product(t, k1_8); }},
    {Scale::rankine, Scale::celsius, "(t / 1.8) - 273.15",
     [](const Decimal& t) -> Decimal {
         return decimal_difference(decimal_quotient(t, k1_8), k273_15);
     }},
    {Scale::rankine, Scale::fahrenheit, "t - 459.67",
     [](const Decimal& t) -> Decimal { return decimal_difference(t, k459_67); }},
    {Scale::rankine, Scale::kelvin, "t / 1.8",
     [](const Decimal& t) -> Decimal { return decimal_quotient(t, k1_8); }},
}};

}  // namespace

TemperatureScale temperature_scale(std::string_view unit_name) {
    const std::string name = text::lower(unit_name);
    // Separate ifs, not an else chain, so a later match overwrites an earlier one; reordering them
    // changes the scale of a name that holds two of the words.
    Scale scale = Scale::none;
    if (name.find("celsius") != std::string::npos) scale = Scale::celsius;
    if (name.find("fahrenheit") != std::string::npos) scale = Scale::fahrenheit;
    if (name.find("kelvin") != std::string::npos) scale = Scale::kelvin;
    if (name.find("rankine") != std::string::npos) scale = Scale::rankine;
    return scale;
}

std::optional<Decimal> absolute_zero(TemperatureScale scale) {
    switch (scale) {
        case Scale::celsius:
            return -k273_15;
        case Scale::fahrenheit:
            return -k459_67;
        case Scale::kelvin:
        case Scale::rankine:
            return Decimal{};
        case Scale::none:
            break;
    }
    return std::nullopt;
}

TemperatureResult temperature_conversion(const DecimalNumber& t, const data_record& record) {
    return temperature_conversion(t, temperature_scale(record.from_unit),
                                  temperature_scale(record.to_unit));
}

TemperatureResult temperature_conversion(const DecimalNumber& t, TemperatureScale from,
                                         TemperatureScale to) {
    // Two equal scales have no row, so kelvin to kelvin falls through to "not available" just as
    // an unknown unit does.
    for (const Formula& formula : kFormulas) {
        if (formula.from == from && formula.to == to) {
            // The dereference relies on no row having none as its From scale. The comparison is
            // strict: -459.67 fahrenheit still converts, to 0 kelvin, while -460 is refused.
            if (t.exact() < *absolute_zero(from)) return {formula.text, std::nullopt, true};
            return {formula.text, rounded(formula.compute(t.exact()))};
        }
    }
    // The result here is a present 0, not an empty optional, so callers tell this case by the
    // formula text.
    return {kNotAvailable, DecimalNumber{}};
}

}  // namespace miv
