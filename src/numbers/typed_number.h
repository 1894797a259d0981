// A number as people type it, for the fields and miv -c: commas as thousands separators or as
// the decimal point, and (where "/" is not division) fractions and mixed numbers.
#pragma once

#include <string_view>

#include "numbers/decimal_number.h"

namespace miv {

struct TypedNumberRules {
    // "3/8" and "3 3/8" enter their exact value; off where "/" means division.
    bool fractions = false;
    // The locale writes its decimal point as a comma: every comma is the decimal point.
    bool decimal_comma = false;
};

enum class TypedNumberStatus {
    number,        // read; the value is in number
    no_number,     // the text is not one number from its start to its end
    two_points,    // more than one decimal point ("1.000,5", "2,5,1"): refused, never guessed
    out_of_range,  // beyond the 64-bit range, or a fraction over zero
};

struct TypedNumber {
    TypedNumberStatus status = TypedNumberStatus::no_number;
    DecimalNumber number;
};

// The whole text, blanks at either end aside, is the number, and a blank inside is refused (but
// a mixed number's). Otherwise the standard decimal reading (E or D exponents), after the
// commas: a comma between a digit and exactly three digits is a thousands separator (1,000 is
// 1000) unless the locale's point is a comma; any other comma is the decimal point (2,5 is 2.5).
// With fractions, "3 3/8" is 3.375 and "-1 1/2" is -1.5: whole digits, a blank, digits, "/",
// digits.
TypedNumber read_typed_number(std::string_view text, const TypedNumberRules& rules);

// The decimal point of the user's locale (LC_NUMERIC from the environment) is a comma. Asked
// without changing the program's own locale.
bool locale_decimal_point_is_comma();

}  // namespace miv
