/*
 * Checks a fast multiplication against the slower decimal one. plain_decimal splits a text into an
 * integer, a power of ten and a sign; exact_product multiplies two of these, or returns nothing
 * when it cannot answer.
 */
#include "oneshot/exact_product.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/decimal_number.h"

namespace miv {
namespace {

TEST(ExactProduct, TakesOnlyShortPlainDecimals) {
    // The second argument says whether an exponent is allowed. The leading zero goes but the
    // trailing one counts: 12.50 is 1250 with exponent -2, not 125 with -1.
    auto parsed = plain_decimal("-012.50", false);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->digits, 1250u);
    EXPECT_EQ(parsed->exponent, -2);
    EXPECT_TRUE(parsed->negative);
    parsed = plain_decimal("6.02214076E23", true);
    ASSERT_TRUE(parsed);
    // Eight decimals are taken off the written exponent: 23 - 8 = 15.
    EXPECT_EQ(parsed->exponent, 15);
    // Nineteen digits are accepted; the twenty-digit text below is refused although it would fit
    // in 64 unsigned bits.
    EXPECT_TRUE(plain_decimal("1234567890123456789", false));
    for (const char* text :
         {"", "-", ".", "1e5", "1.2.3", "1,5", " 1", "1 ", "3/8", "12345678901234567890"}) {
        EXPECT_FALSE(plain_decimal(text, false)) << text;
    }
    EXPECT_FALSE(plain_decimal("1E", true));
    EXPECT_FALSE(plain_decimal("1E999", true));
}

// The fast product and the 50-digit decimal path give the same double, on random values of
// every length and sign by the factors of the tables' kinds.
TEST(ExactProduct, AgreesWithTheDecimalPath) {
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937_64 random(20261224);
    const char* factors[] = {
        "2.54",          ".3048",           "1.609344",  "3.785411784",     ".0003048",
        "6.02214076E23", "1.602176634E-19", ".45359237", "14.503773773021", "1E-300",
        "1.8",           "25899881103.36"};
    for (const char* factor_text : factors) {
        const auto factor = plain_decimal(factor_text, true);
        ASSERT_TRUE(factor) << factor_text;
        const DecimalNumber exact_factor = decimal_from_factor(factor_text);
        for (int i = 0; i < 20000; ++i) {
            std::string text = random() % 4 == 0 ? "-" : "";
            // At most 11 + 8 = 19 digits, the longest text shown above to be accepted; a longer
            // one would fail the parse.
            const int whole = static_cast<int>(random() % 12),
                      fraction = static_cast<int>(random() % 9);
            for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
            // With both lengths zero the text still gets a point and one digit, such as .7,
            // because a lone point is refused.
            if (fraction > 0 || whole == 0) text += '.';
            for (int d = 0; d < fraction || (whole == 0 && d == 0); ++d)
                text += static_cast<char>('0' + random() % 10);
            const auto value = plain_decimal(text, false);
            ASSERT_TRUE(value) << text;
            const auto fast = exact_product(*value, *factor);
            const auto slow = multiply(decimal_from_text(text), exact_factor);
            ASSERT_TRUE(slow) << text;
            if (!fast) continue;  // near the end of the range: the decimal path's own
            ASSERT_EQ(*fast, slow->value()) << text << " x " << factor_text;
        }
    }
}

}  // namespace
}  // namespace miv
