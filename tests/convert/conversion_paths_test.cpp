// The fast path of a conversion (coefficients in machine words) against the decimal library's
// 50-digit path on the same values: a million random conversions by short factors, by
// repeating factors and by the temperature formulas, and quotients, must agree in the double
// shown and in the decimal value kept.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "convert/temperature_conversion.h"
#include "formats/data_record.h"
#include "formats/number_text.h"
#include "numbers/decimal_backend.h"

namespace miv {
namespace {

using Random = std::mt19937_64;

// The sanitizer build looks for memory faults, which a tenth of the cases meet as well; the
// library's path costs it ten times as much.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShare = 10;
#else
constexpr int kShare = 1;
#endif

int uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

std::string random_digits(Random& random, int count) {
    std::string digits(1, static_cast<char>('1' + uniform(random, 0, 8)));
    for (int i = 1; i < count; ++i) digits += static_cast<char>('0' + uniform(random, 0, 9));
    return digits;
}

// A number as a user types it: up to 16 digits, a point anywhere, sometimes an exponent or a
// minus sign.
std::string typed_number(Random& random) {
    std::string text = random_digits(random, uniform(random, 1, 16));
    text.insert(static_cast<std::size_t>(uniform(random, 0, static_cast<int>(text.size()))), ".");
    if (uniform(random, 0, 2) == 0) text += "E" + std::to_string(uniform(random, -30, 30));
    if (uniform(random, 0, 3) == 0) text.insert(0, "-");
    return text;
}

// A factor as the tables write it: "d.dddE+nn" with up to 15 digits.
std::string short_factor(Random& random) {
    std::string digits = random_digits(random, uniform(random, 1, 15));
    digits.insert(1, ".");
    return digits + "E" + std::to_string(uniform(random, -12, 12));
}

// A factor whose last three digits repeat, so that it stands for the repeating decimal:
// 3.333E-01 is one third.
std::string repeating_factor(Random& random) {
    std::string digits = random_digits(random, uniform(random, 1, 4));
    digits.append(3, static_cast<char>('0' + uniform(random, 0, 9)));
    digits.insert(1, ".");
    return digits + "E" + std::to_string(uniform(random, -12, 12));
}

// The same number held in the library's form: every operation on it takes the 50-digit path.
DecimalNumber in_library(const DecimalNumber& number) {
    return *rounded(library_form(number.exact()));
}

struct Tally {
    int cases = 0;
    int fast = 0;  // products the fast path made itself
    int differences = 0;
    std::string first_difference;
};

void compare(Tally& tally, const std::string& what, const std::optional<DecimalNumber>& fast,
             const std::optional<DecimalNumber>& library) {
    ++tally.cases;
    const bool same =
        fast.has_value() == library.has_value() &&
        (!fast || (fast->value() == library->value() && fast->exact() == library->exact()));
    if (same) return;
    if (tally.differences++ == 0) {
        tally.first_difference =
            what + ": " + (fast ? number_text(fast->value(), NumberDigits::exact) : "overflow") +
            " against " +
            (library ? number_text(library->value(), NumberDigits::exact) : "overflow");
    }
}

void by_factors(Random& random, int count, std::string (*factor_text)(Random&)) {
    Tally tally;
    for (int i = 0; i < count; ++i) {
        const std::string typed = typed_number(random);
        const std::string factor = factor_text(random);
        const DecimalNumber value = decimal_from_text(typed);
        const DecimalNumber factor_number = decimal_from_factor(factor);
        if (fixed_product(DecimalAccess::fixed(value.exact()),
                          DecimalAccess::fixed(factor_number.exact()), true)) {
            ++tally.fast;
        }
        compare(tally, typed + " x " + factor, multiply(value, factor_number),
                multiply(in_library(value), in_library(factor_number)));
    }
    EXPECT_EQ(tally.differences, 0) << tally.first_difference;
    // The fast path is what these conversions take, not the exception.
    EXPECT_GT(tally.fast, tally.cases * 9 / 10);
}

TEST(ConversionPaths, ShortFactors) {
    Random random(1);
    by_factors(random, 300'000 / kShare, short_factor);
}

TEST(ConversionPaths, RepeatingFactors) {
    Random random(2);
    by_factors(random, 300'000 / kShare, repeating_factor);
}

// Values that exist only as doubles (a recalled cell from mem.tmp), with their 17 digits.
TEST(ConversionPaths, ValuesFromDoubles) {
    Random random(3);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    Tally tally;
    for (int i = 0; i < 250'000 / kShare; ++i) {
        const DecimalNumber value =
            decimal_from_double(mantissa(random) * std::pow(10.0, uniform(random, -20, 20)));
        const std::string factor = i % 2 == 0 ? short_factor(random) : repeating_factor(random);
        const DecimalNumber factor_number = decimal_from_factor(factor);
        compare(tally, number_text(value.value(), NumberDigits::exact) + " x " + factor,
                multiply(value, factor_number),
                multiply(in_library(value), in_library(factor_number)));
    }
    EXPECT_EQ(tally.differences, 0) << tally.first_difference;
}

// The temperature formulas divide, and so does the calculator: quotients by divisors of up to
// 15 digits are the fast path's, longer ones the library's.
TEST(ConversionPaths, Quotients) {
    Random random(5);
    Tally tally;
    for (int i = 0; i < 100'000 / kShare; ++i) {
        const std::string dividend = typed_number(random);
        const std::string divisor = typed_number(random);
        const DecimalNumber a = decimal_from_text(dividend);
        const DecimalNumber b = decimal_from_text(divisor);
        compare(tally, dividend + " / " + divisor, divide(a, b),
                divide(in_library(a), in_library(b)));
    }
    EXPECT_EQ(tally.differences, 0) << tally.first_difference;
}

TEST(ConversionPaths, Temperatures) {
    const char* const scales[] = {"celsius", "fahrenheit", "kelvin", "rankine"};
    Random random(4);
    Tally tally;
    for (int i = 0; i < 150'000 / kShare; ++i) {
        const data_record record{scales[uniform(random, 0, 3)], scales[uniform(random, 0, 3)],
                                 "INTERNAL", 0, "temperature"};
        const std::string typed = typed_number(random);
        const DecimalNumber t = decimal_from_text(typed);
        compare(tally, typed + " " + record.from_unit + " in " + record.to_unit,
                temperature_conversion(t, record).result,
                temperature_conversion(in_library(t), record).result);
    }
    EXPECT_EQ(tally.differences, 0) << tally.first_difference;
}

}  // namespace
}  // namespace miv
