// One conversion as people type it, on the unit model: "5 ft 11 in" to cm, "60 mi/h" to m/s,
// "30 mpg" to L/100km (reciprocal), 180.34 cm to ft+in. Exact fractions throughout, rounded once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_number.h"
#include "units/unit_model.h"

namespace miv {

struct UnitConversionOptions {
    bool decimal_comma = false;   // 3,5 is three and a half
    std::optional<int> fraction;  // the result as the nearest N-th: 3 3/8
};

enum class UnitRefusalKind {
    ambiguous,  // more than one unit or reading fits: the candidates
    unknown,    // a word names no unit: the nearest names
    malformed,  // the expression cannot be read: the column of the fault
    mismatch,   // the two sides are of different kinds
};

struct UnitRefusal {
    UnitRefusalKind kind = UnitRefusalKind::malformed;
    std::string message;             // one line, without the program's name
    std::vector<std::string> lines;  // the candidates or the nearest names, one a line
};

// One part of a result: the whole result, or one unit of a list (5 ft, 11 in).
struct ResultPart {
    double value = 0;      // rounded once; a whole number but for the last part of a list
    std::string fraction;  // with a fraction asked for: "3 3/8" in place of the value
    std::string unit;      // a list's unit as the target wrote it; empty for one unit
};

enum class ValueFault { none, below_absolute_zero, out_of_range, no_reciprocal };

struct UnitResult {
    ValueFault fault = ValueFault::none;
    std::vector<ResultPart> parts;
};

struct UnitConversionData;

class UnitConversion {
public:
    explicit UnitConversion(std::shared_ptr<const UnitConversionData> data);
    // A plan that held other values, with this request's answer worked out already.
    UnitConversion(std::shared_ptr<const UnitConversionData> data, double answer);
    // The request held its values ("5 ft 11 in" to cm): result() is the answer.
    bool holds_value() const;
    UnitResult result() const;
    // A value of the source's units (one a line of the input).
    UnitResult convert(const Decimal& value) const;
    // The result is one number (one unit, no fraction asked for), which convert_one gives,
    // or nothing and the fault: the bulk path, without the parts.
    bool single() const;
    // typed: the value's double, 0 where there is none.
    std::optional<DecimalNumber> convert_one(const Decimal& value, double typed,
                                             ValueFault& fault) const;
    // Said on standard error before the results: "(reciprocal)", "fahr: degrees Fahrenheit".
    const std::vector<std::string>& notes() const;

private:
    std::shared_ptr<const UnitConversionData> data_;
    std::optional<double> answer_;  // result()'s one number, when it is known
};

struct UnitPlanning {
    std::optional<UnitConversion> conversion;
    UnitRefusal refusal;  // when there is no conversion
};

// typed: "VALUE FROM [to|in] TO" when with_value, "FROM [to|in] TO" when the values come apart.
// FROM is a unit expression (a sum of values and units with a value); TO one, or a list of
// units joined by + (ft+in). Where "in" or "to" may be a connector or a unit, or the words
// split more than one way, the reading that parses is taken; readings that give different
// results are ambiguous.
UnitPlanning plan_unit_conversion(const UnitModel& model, std::string_view typed, bool with_value,
                                  const UnitConversionOptions& options = {});

struct UnitPlanCacheData;

// The plans of requests that hold their values, kept by their words with the values left out:
// lines that repeat their units ("5 ft 11 in cm", "6 ft 1 in cm") are read once. A few hundred
// at most. A copy shares them; for one model.
class UnitPlanCache {
public:
    UnitPlanCache();

private:
    friend UnitPlanning plan_unit_conversion(const UnitModel&, std::string_view, bool,
                                             const UnitConversionOptions&, UnitPlanCache&);
    std::shared_ptr<UnitPlanCacheData> data_;
};

// The same, with the plans of earlier requests of the same words.
UnitPlanning plan_unit_conversion(const UnitModel& model, std::string_view typed, bool with_value,
                                  const UnitConversionOptions& options, UnitPlanCache& cache);

// The model's names of the unit one word names, as -c matches it; more than one when it is
// ambiguous. Empty when it names none.
std::vector<std::string> units_matching(const UnitModel& model, std::string_view word);

// A factor of a table against the model: whether it is the ratio of the two units' sizes to
// the digits it holds (a repeating last digit, 3.333E-01, to a double's), and the ratio to 16
// digits. Nothing when either name is not a model unit's own or is a temperature scale.
struct FactorCheck {
    bool agrees = true;
    double model_ratio = 0;
};
std::optional<FactorCheck> check_factor(const UnitModel& model, std::string_view from_unit,
                                        std::string_view to_unit, std::string_view factor_text);

}  // namespace miv
