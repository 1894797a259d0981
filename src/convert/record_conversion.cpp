/*
 * Decides once, when built, whether a record uses a temperature formula or a factor; a formula
 * record keeps a default factor that the call never touches.
 */
#include "convert/record_conversion.h"

#include "convert/temperature_conversion.h"

namespace miv {

RecordConversion::RecordConversion(const data_record& record)
    : record_(record),
      formula_(miv::is_formula(record)),
      factor_(formula_ ? DecimalNumber{} : decimal_from_factor(record.factor_text)) {}

std::optional<DecimalNumber> RecordConversion::operator()(const DecimalNumber& value) const {
    if (formula_) return temperature_conversion(value, record_).result;
    return multiply(value, factor_);
}

}  // namespace miv
