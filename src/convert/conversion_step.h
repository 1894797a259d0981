// One conversion of a table taken one way: the value multiplied by the record's factor, divided
// by it (the record taken the other way round), or put through the temperature formula of the
// direction, on the exact decimal values and rounded once. The conversion screen and miv -c
// (its routes through other units as well) convert only through it, so the same record gives
// the same result everywhere.
//
//   const ConversionStep step(record, /*inverse=*/false);  // once, when the record is chosen
//   const ConvertedValue out = step.apply(decimal_from_text("3"));
//   if (out.below_absolute_zero) ...;  // no such temperature
//   else if (!out.value) ...;          // beyond the range of numbers
#pragma once

#include <optional>
#include <string_view>

#include "convert/temperature_conversion.h"
#include "formats/data_record.h"
#include "numbers/decimal_number.h"

namespace miv {

struct ConvertedValue {
    // Nothing when the result is beyond the 64-bit range, the factor divided by is 0, or the
    // temperature is below absolute zero.
    std::optional<DecimalNumber> value;
    // The value is colder than absolute zero on the From scale of the direction taken.
    bool below_absolute_zero = false;
};

class ConversionStep {
public:
    // inverse: the record taken from its To unit to its From unit. The factor is the one the
    // record was read with (its double and exact decimal text); a formula's scales are found
    // once.
    ConversionStep(const data_record& record, bool inverse);

    ConvertedValue apply(const DecimalNumber& value) const {
        // Inline: a conversion by a factor costs no more than the product itself.
        if (formula_) return apply_formula(value);
        if (!inverse_) return {multiply(value, factor_)};
        return {inverse_digits_ == 0 ? divide(value, factor_) : cut_inverse(value)};
    }

    // "INTERNAL" in any case: a temperature formula, not a factor.
    bool formula() const { return formula_; }
    bool inverse() const { return inverse_; }
    // The formula of the direction taken, as shown in place of a factor; "not available" where
    // the units name no pair of scales. Empty for a factor.
    std::string_view formula_text() const { return formula_text_; }
    // The factor of the direction taken, as shown: the table's as read, or its inverse worked
    // out at full precision (2.54 becomes .3937007874015748); nothing for the inverse of 0. The
    // inverse of a factor cut to its field, and each result it gives, keep only the digits the
    // factor holds for certain: .39370078740157 turned round is 2.54, not 2.540000000000003.
    // Worked out once, with the step.
    std::optional<double> factor() const { return shown_factor_; }

private:
    ConvertedValue apply_formula(const DecimalNumber& value) const;
    std::optional<DecimalNumber> cut_inverse(const DecimalNumber& value) const;

    bool formula_;
    bool inverse_;
    DecimalNumber factor_;
    std::optional<double> shown_factor_;
    int inverse_digits_ = 0;  // of a factor cut to its field, taken the other way round
    TemperatureScale from_ = TemperatureScale::none;  // of the direction taken
    TemperatureScale to_ = TemperatureScale::none;
    std::string_view formula_text_;
};

// What converting one value comes to on the conversion screen: the From and To boxes' numbers,
// or the message instead of them.
struct ConversionOutcome {
    enum class Kind {
        converted,            // input and its result
        overflow,             // beyond the range of numbers: input and 0
        below_absolute_zero,  // no such temperature: nothing to show
    };
    Kind kind = Kind::converted;
    DecimalNumber input;
    DecimalNumber result;
};

// The step applied to input.
ConversionOutcome convert_value(const ConversionStep& step, const DecimalNumber& input);

}  // namespace miv
