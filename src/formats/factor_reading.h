// The conversion factor of a data record, read from its text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

// The factor text of a conversion computed by formula (the temperatures).
inline constexpr std::string_view kInternalKeyword = "INTERNAL";

// The factor a factor text stands for. An exponent form whose last three mantissa characters
// are one character repeated is read as a repeating decimal, because the tables round thirds
// and ninths to four digits: 3.333E-01 is one third to full precision, 1.000E+03 stays 1000,
// 2.5E+00 and 6.667E+00 are read as written. "INTERNAL" (a formula conversion) and text that
// is no number give 0. Nothing when the number is beyond the 64-bit range.
std::optional<double> read_factor(std::string_view factor_text);

// A factor read once for all who use it: the double above, and the decimal text of the value
// it stands for, as far as the reading took it, with a repeated last digit written out past the
// 50 digits of the decimal arithmetic (so 3.333E-01 is one third there too).
struct FactorReading {
    double value = 0;
    std::string exact;  // empty for 0: "INTERNAL", or text that is no number
};
// Nothing when the number is beyond the 64-bit range.
std::optional<FactorReading> read_exact_factor(std::string_view factor_text);

// The significant digits of a factor text that fills all width columns of its field as a plain
// decimal (no exponent): such a factor was most likely cut to fit, so nothing worked out from
// it holds more digits than it does (.39370078740157 holds 14). 0 for any other text.
int cut_factor_digits(std::string_view factor_text, std::size_t width);

// The factor text with its repeated last mantissa digit written out `copies` more times
// (3.333E-01 becomes 3.333333...E-01); any other text unchanged.
std::string with_repeating_digits(std::string_view factor_text, std::size_t copies);

}  // namespace miv
