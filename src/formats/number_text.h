// The one routine that turns a number into text, used wherever the system writes a value.
#pragma once

#include <string>

namespace miv {

// A blank or "-", then at most 16 significant digits (rounded), no 0 before the point, no
// trailing zeros and no point for whole numbers: 12 gives " 12", one third " .3333333333333333".
//
// The exponent form, with "D", a sign and at least two exponent digits (" 1D+20", "-2.5D-07"),
// is chosen exactly when the plain form would need more than 16 digits: whole numbers from
// 1E16 up (9999999999999998 is still plain, 1E16 is " 1D+16"), and small magnitudes whose
// leading zeros after the point plus significant digits pass 16 (" .0000000000000015" is plain,
// 1.25E-15 is " 1.25D-15", 1E-17 is " 1D-17"). A zero of either sign is " 0".
//
// A file that keeps values from run to run asks for exact digits: as many as the value needs to
// read back as the same double, at most 17. The screen's 16 would turn the largest double into
// 1.797693134862316D+308, which is beyond the range. A value that needs 17 digits is always in
// the exponent form, because the plain form stays within 16.
enum class NumberDigits { shown, exact };

std::string number_text(double value, NumberDigits wanted = NumberDigits::shown);

}  // namespace miv
