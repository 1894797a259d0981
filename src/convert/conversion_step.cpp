#include "convert/conversion_step.h"

#include <utility>

namespace miv {

ConversionStep::ConversionStep(const data_record& record, bool inverse)
    : formula_(is_formula(record)),
      inverse_(inverse),
      table_factor_(record.factor),
      factor_(formula_ ? DecimalNumber{} : decimal_from_factor(record.factor_text)) {
    if (!formula_) return;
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

std::optional<double> ConversionStep::factor() const {
    if (!inverse_) return table_factor_;
    const std::optional<DecimalNumber> inverse = divide(decimal_from_text("1"), factor_);
    if (!inverse) return std::nullopt;
    return inverse->value();
}

}  // namespace miv
