#include "convert/conversion_step.h"

#include <utility>

#include "formats/factor_reading.h"

namespace miv {

ConversionStep::ConversionStep(const data_record& record, bool inverse)
    : formula_(is_formula(record)),
      inverse_(inverse),
      table_factor_(record.factor),
      factor_(formula_ ? DecimalNumber{} : decimal_from_factor(record.factor_text)) {
    if (!formula_) {
        // The last digit of a cut factor was rounded, so what its inverse holds for certain is
        // one digit fewer: 2.5 / .26417205235815 is 9.46352946, not 9.4635294599999.
        const int digits = inverse_ ? cut_factor_digits(record.factor_text, kFactorTextWidth) : 0;
        inverse_digits_ = digits > 1 ? digits - 1 : 0;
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

std::optional<double> ConversionStep::factor() const {
    if (!inverse_) return table_factor_;
    const std::optional<DecimalNumber> inverse = apply(decimal_from_text("1")).value;
    if (!inverse) return std::nullopt;
    return inverse->value();
}

}  // namespace miv
