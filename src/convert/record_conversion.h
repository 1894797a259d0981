// One conversion of a table record, as the conversion screen and miv -c both make it.
//
//   const RecordConversion convert(record);               // the factor is read once
//   std::optional<DecimalNumber> to = convert(decimal_from_text("10"));
#pragma once

#include <optional>

#include "formats/data_record.h"
#include "numbers/decimal_number.h"

namespace miv {

class RecordConversion {
public:
    explicit RecordConversion(const data_record& record);

    // The value in the To unit: the value times the factor (with its repeating digits) at 50
    // digits, or the record's temperature formula, rounded once to the double shown. Nothing
    // where the result is beyond the 64-bit range.
    std::optional<DecimalNumber> operator()(const DecimalNumber& value) const;

    bool is_formula() const { return formula_; }

private:
    data_record record_;
    bool formula_;
    DecimalNumber factor_;
};

}  // namespace miv
