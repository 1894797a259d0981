/*
 * Prepares a record once as a multiplication, a division or a temperature formula, then classifies
 * what applying it gives. The constructor settles the direction, rounding digits and shown factor
 * or formula text, so apply only picks a branch. convert_value turns its result into a converted,
 * overflow or below-absolute-zero outcome.
 */
#include "convert/conversion_step.h"

#include <utility>

#include "formats/factor_reading.h"

namespace miv {

ConversionStep::ConversionStep(const data_record& record, bool inverse)
    : formula_(is_formula(record)),
      inverse_(inverse),
      factor_(formula_ ? DecimalNumber{}
                       : decimal_from_factor(record.factor, record.factor_exact)) {
    if (!formula_) {
        // The last digit of a cut factor was rounded, so what its inverse holds for certain is
        // one digit fewer: 2.5 / .26417205235815 is 9.46352946, not 9.4635294599999.
        const int digits = inverse_ ? cut_factor_digits(record.factor_text, kFactorTextWidth) : 0;
        // Set before the apply below, which reads it: 0 means plain division, anything else goes
        // through cut_inverse.
        inverse_digits_ = digits > 1 ? digits - 1 : 0;
        // The inverse shown is 1 put through apply, so it rounds as converted values do; a factor
        // of 0 leaves it empty.
        if (!inverse_) {
            shown_factor_ = factor_.value();
        } else if (const std::optional<DecimalNumber> one_back =
                       apply(decimal_from_text("1")).value) {
            shown_factor_ = one_back->value();
        }
        return;
    }
    from_ = temperature_scale(record.from_unit);
    to_ = temperature_scale(record.to_unit);
    // The other way round is the formula of the swapped scales.
    if (inverse_) std::swap(from_, to_);
    formula_text_ = temperature_conversion({}, from_, to_).formula_text;
}

ConvertedValue ConversionStep::apply_formula(const DecimalNumber& value) const {
    const TemperatureResult t = temperature_conversion(value, from_, to_);
    return {t.result, t.below_absolute_zero};
}

std::optional<DecimalNumber> ConversionStep::cut_inverse(const DecimalNumber& value) const {
    const std::optional<DecimalNumber> quotient = divide(value, factor_);
    if (!quotient) return std::nullopt;
    return round_to_digits(*quotient, inverse_digits_);
}

ConversionOutcome convert_value(const ConversionStep& step, const DecimalNumber& input) {
    using Kind = ConversionOutcome::Kind;
    const ConvertedValue converted = step.apply(input);
    // Tested before the missing value, which a too cold temperature also lacks and which would
    // otherwise read as overflow.
    if (converted.below_absolute_zero) return {Kind::below_absolute_zero, {}, {}};
    if (!converted.value) return {Kind::overflow, input, {}};
    return {Kind::converted, input, *converted.value};
}

}  // namespace miv
