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
    number,     // read; the value is in number
    no_number,  // the text is not one number from its start to its end
    // More than one decimal point ("1.000,5", "2,5,1", "1,23.5": a comma that does not part
    // thousands groups is a decimal point): refused, never guessed.
    two_points,
    out_of_range,  // beyond the 64-bit range, or a fraction over zero
};

struct TypedNumber {
    TypedNumberStatus status = TypedNumberStatus::no_number;
    DecimalNumber number;
};

// The whole text, blanks at either end aside, is the number, and a blank inside is refused (but
// a mixed number's). Otherwise the standard decimal reading (E or D exponents), after the
// commas: commas are thousands separators only where they part the digits before the point into
// thousands groups, a first group of 1 to 3 digits not starting with 0 and then groups of exactly
// 3 (1,500 is 1500, 12,345,678 is 12345678); any other comma is the decimal point (2,5 is 2.5,
// 0,125 is 0.125, 1234,567 is 1234.567), and every comma is where the locale's point is a comma.
// With fractions, "3 3/8" is 3.375 and "-1 1/2" is -1.5: whole digits, a blank, digits, "/",
// digits.
TypedNumber read_typed_number(std::string_view text, const TypedNumberRules& rules);

// The decimal point of the user's locale (LC_NUMERIC from the environment) is a comma. Asked
// without changing the program's own locale, and anew at each call: start-up asks once and
// hands the answer to what reads numbers.
bool locale_decimal_point_is_comma();

}  // namespace miv
