// The product of a value and a factor when both are short plain decimals: exact in integers and
// rounded once to the nearest double, which is what the 50-digit decimal path gives for them,
// at a small part of its cost. Anything else (long digits, repeating factors, magnitudes near
// the ends of the range) is left to the decimal path.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace miv {

// A decimal as integer digits and a power of ten: -12.5 is 125, -1, negative.
struct PlainDecimal {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// A text of an optional sign, digits and at most one point, and (with exponent) an E and a
// whole number, with at most 19 significant digits; nothing for anything else.
std::optional<PlainDecimal> plain_decimal(std::string_view text, bool exponent);

// The nearest double to a x b; nothing where the product is beyond the normal range of doubles.
std::optional<double> exact_product(const PlainDecimal& a, const PlainDecimal& b);

}  // namespace miv
