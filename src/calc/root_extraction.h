// Roots found digit by digit, so that a root is never rounded up: the cube root of 2 is
// 1.25992104989487, its fraction cut after 14 places.
#pragma once

#include "numbers/decimal_number.h"

namespace miv {

enum class RootStatus {
    found,        // value holds the root
    not_real,     // a negative radicand and an even degree
    undefined,    // a negative radicand and a degree that is no whole number, or a root beyond
                  // the decimal range: the overflow path
    zero_degree,  // there is no 0th root
};

struct Root {
    RootStatus status = RootStatus::found;
    Decimal value = 0;
};

// The degree-th root of the radicand. The radicand is first scaled by whole powers of
// 10^degree into [1, 10^degree), so that the root's integer part is one digit and every degree
// gets its 15 digits (square root of 900 is 30, fourth root of 10000 is 10); the digits are
// then found one at a time, 14 places after the point, each the largest whose power does not
// pass the radicand. A negative degree takes the root of 1 / radicand. A degree that is a short
// decimal is a fraction p / q, and a digit is tested through its p-th power against the q-th
// power of the radicand, so that an exact root is found exactly (27 to the degree 0.5 is 729).
Root extract_root(const Decimal& radicand, const Decimal& degree);

}  // namespace miv
