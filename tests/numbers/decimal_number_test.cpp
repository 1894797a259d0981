/*
 * Checks the decimal arithmetic against three references: answers written out by hand, exact
 * rational arithmetic, and the decimal library working on the same operands. Text is read into a
 * number that carries both a decimal and a double. The operations take such numbers and give an
 * optional one, empty when the answer does not fit a double or the divisor is zero. Later tests
 * compare the shortcuts, a fast decimal form and a one-pass reader, with the slower ways they must
 * match exactly. The random tests use fixed seeds, so a failing operand comes back on the next
 * run.
 */
#include "numbers/decimal_number.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "formats/decimal_reading.h"
#include "formats/factor_reading.h"
#include "formats/number_text.h"
#include "numbers/decimal_backend.h"

namespace miv {
namespace {

// An empty result becomes a word, so a failed operation shows up as a text mismatch and is never
// dereferenced. Shown numbers that are not negative start with a blank, hence " 435" beside "-2"
// in the expected texts.
std::string shown(const std::optional<DecimalNumber>& number) {
    return number ? number_text(number->value()) : "overflow";
}

DecimalNumber text(std::string_view t) {
    return decimal_from_text(t);
}
// Reads as a table's factor, not as typed text: a repeating factor is carried on, so 3 x 3.333E-01
// gives 1, where the plain text 3.333E-01 would give .9999.
DecimalNumber factor(std::string_view t) {
    return decimal_from_factor(t);
}

// Each answer has at most 15 significant digits in decimal, so the double shown must be it.
TEST(DecimalNumber, ConversionsShowTheirDecimalAnswer) {
    struct Case {
        const char* name;
        std::optional<DecimalNumber> result;
        const char* expected;
    };
    // Factors that repeat are carried on: 9 x 1.111E-01 gives 1 and 60 x 1.666E-02 gives 1.
    // 1.429E-01 shows no repeating digit and is used as written, so 7 days give 1.0003 and not 1.
    const Case cases[] = {
        {"4.35 m in cm", multiply(text("4.35"), factor("1.000E+02")), " 435"},
        {"3 in in cm", multiply(text("3"), factor("2.540E+00")), " 7.62"},
        {"0.35 in in cm", multiply(text(".35"), factor("2.54")), " .889"},
        {"3 ft in yd", multiply(text("3"), factor("3.333E-01")), " 1"},
        {"7 days in weeks", multiply(text("7"), factor("1.429E-01")), " 1.0003"},
        {"9 in ninths", multiply(text("9"), factor("1.111E-01")), " 1"},
        {"1.1 x 1.1", multiply(text("1.1"), text("1.1")), " 1.21"},
        {"0.1 + 0.2", add(text("0.1"), text("0.2")), " .3"},
        {"1.15 - 1", subtract(text("1.15"), text("1")), " .15"},
        {"1 / 3 x 3", multiply(*divide(text("1"), text("3")), text("3")), " 1"},
        {"0.07 x 100", multiply(text("0.07"), text("100")), " 7"},
        {"D exponent", multiply(text("1.5D3"), text("2")), " 3000"},
        {"blanks inside", multiply(text(" 1 2.5 "), text("4")), " 50"},
        {"-2.2 / 1.1", divide(text("-2.2"), text("1.1")), "-2"},
        {"from a double", multiply(decimal_from_double(4.35), text("100")), " 435"},
        {"one third", divide(text("1"), text("3")), " .3333333333333333"},
        // Products whose plain doubles show noise at the 16th digit.
        {"0.1 x 3", multiply(text(".1"), text("3")), " .3"},
        {"1.1 x 3", multiply(text("1.1"), text("3")), " 3.3"},
        {"1.15 x 100", multiply(text("1.15"), text("100")), " 115"},
        {"0.57 x 100", multiply(text(".57"), text("100")), " 57"},
        {"1.005 kg in g", multiply(text("1.005"), factor("1.000E+03")), " 1005"},
        {"0.29 x 100", multiply(text(".29"), text("100")), " 29"},
        {"1.4 x 1.4", multiply(text("1.4"), text("1.4")), " 1.96"},
        {"-3.3 x 3", multiply(text("-3.3"), text("3")), "-9.9"},
        {"12 in in ft", multiply(text("12"), factor("8.333E-02")), " 1"},
        {"60 min in h", multiply(text("60"), factor("1.666E-02")), " 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.result), c.expected) << c.name;
}

// Typed numbers of up to 15 digits, any point position and exponent, in each operation: the
// double kept is the one nearest the exact answer, computed here in rational arithmetic.
TEST(DecimalNumber, EveryOperationRoundsOnceToTheNearestDouble) {
    using boost::multiprecision::cpp_int;
    using boost::multiprecision::cpp_rational;
    using Wide = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<100>>;
    // Exact in both directions: a negative exponent gives the fraction 1/10^n, so no rounding
    // enters the reference answer.
    auto power_of_ten = [](int exponent) {
        cpp_int p = 1;
        for (int i = 0; i < std::abs(exponent); ++i) p *= 10;
        return exponent >= 0 ? cpp_rational(p) : cpp_rational(cpp_int(1), p);
    };
    // Numerator and denominator have about 70 digits at most here, so 100 digits hold them without
    // loss. The quotient is printed with 81 significant digits, far more than the 17 that tell
    // doubles apart, which leaves the rounding that counts to strtod.
    auto nearest = [](const cpp_rational& x) {
        if (x == 0) return 0.0;
        const Wide wide = Wide(numerator(x)) / Wide(denominator(x));
        return std::strtod(wide.str(80, std::ios_base::scientific).c_str(), nullptr);
    };
    // Only plain remainders of the generator's output are used, no library distributions, so the
    // operands are the same on every platform.
    std::mt19937_64 random(20261224);
    // Gives the text and, through the reference, its exact value, both built from the same digits,
    // so the expected answer does not depend on the reader under test.
    auto typed = [&](cpp_rational& exact) {
        const int digits = 1 + static_cast<int>(random() % 15);
        // The point may stand before the first digit or after the last, so texts such as ".125E3"
        // and "125.E3" occur too.
        const int point = static_cast<int>(random() % (digits + 1));
        const int exponent = static_cast<int>(random() % 41) - 20;
        const bool negative = random() % 4 == 0;
        std::string mantissa;
        cpp_int whole = 0;
        for (int i = 0; i < digits; ++i) {
            const int digit = static_cast<int>(random() % 10);
            mantissa += static_cast<char>('0' + digit);
            whole = whole * 10 + digit;
        }
        // Digits 125 with the point after the first and exponent 2 make "1.25E2"; the whole number
        // 125 is then scaled by 10^(2 - (3 - 1)) = 1, which gives 125.
        exact = cpp_rational(whole) * power_of_ten(exponent - (digits - point));
        if (negative) exact = -exact;
        return (negative ? "-" : "") + mantissa.substr(0, point) + "." + mantissa.substr(point) +
               "E" + std::to_string(exponent);
    };
    for (int n = 0; n < 4000; ++n) {
        cpp_rational a, b;
        // These calls also fill a and b, so they must come before the exact answers below are
        // formed.
        const std::string a_text = typed(a), b_text = typed(b);
        const DecimalNumber x = text(a_text), y = text(b_text);
        struct Step {
            const char* name;
            std::optional<DecimalNumber> result;
            cpp_rational exact;
        };
        std::vector<Step> steps = {
            {"+", add(x, y), a + b}, {"-", subtract(x, y), a - b}, {"x", multiply(x, y), a * b}};
        // A mantissa may be all zeros. The rational division would throw on a zero divisor, so
        // that step is left out.
        if (b != 0) steps.push_back({"/", divide(x, y), a / b});
        for (const Step& step : steps) {
            // Operands stay below 1E35 and, unless zero, are at least 1E-35, so no answer can
            // leave the range of a double; an empty result here is an error.
            ASSERT_TRUE(step.result) << a_text << ' ' << step.name << ' ' << b_text;
            EXPECT_EQ(step.result->value(), nearest(step.exact))
                << a_text << ' ' << step.name << ' ' << b_text;
        }
    }
}

TEST(DecimalNumber, TemperatureArithmeticIsExact) {
    // K to F: K x 1.8 - 459.67; C to F: C x 1.8 + 32.
    auto k = multiply(text("273.15"), text("1.8"));
    // 273.15 x 1.8 is exactly 491.67, and taking away 459.67 leaves 32 with no noise in the last
    // digits.
    EXPECT_EQ(shown(subtract(*k, text("459.67"))), " 32");
    auto c = multiply(text("-40"), text("1.8"));
    EXPECT_EQ(shown(add(*c, text("32"))), "-40");
    auto f = subtract(text("98.6"), text("32"));
    EXPECT_EQ(shown(divide(*f, text("1.8"))), " 37");
}

TEST(DecimalNumber, GuardDigitsAndCancellationLeaveNoResidue) {
    // Quotients keep 50 digits, so an exact quotient minus its value is 0.
    EXPECT_EQ(
        decimal_difference(decimal_quotient(Decimal("491.67"), Decimal("1.8")), Decimal("273.15")),
        0);
    auto third = divide(text("1"), text("3"));
    auto one = multiply(*third, text("3"));
    // A third cut at 50 digits, times 3, falls short of 1 by about 1E-50. That remainder comes
    // from the cut alone and must show as 0.
    EXPECT_EQ(shown(subtract(*one, text("1"))), " 0");
    // A small difference that the operands really have is kept.
    EXPECT_EQ(shown(subtract(text("1.0000000001"), text("1"))), " .0000000001");
    // Size alone cannot decide what is residue: a fixed cutoff above 2E-30 would wrongly turn this
    // true difference into 0.
    EXPECT_EQ(shown(subtract(text("1E-30"), text("3E-30"))), "-2D-30");
}

TEST(DecimalNumber, RepeatingFactorIsCarriedToFullPrecision) {
    DecimalNumber third = factor("3.333E-01");
    EXPECT_EQ(third.value(), *read_factor("3.333E-01"));
    // Compares the first 40 characters, the "3." and 38 threes, and leaves out the last digits
    // kept, where the carried factor has to end.
    EXPECT_EQ(third.exact().scientific(40).substr(0, 40),
              "3.33333333333333333333333333333333333333");
    // Not repeating, or too short to tell: read as written.
    EXPECT_EQ(factor("6.667E+00").exact(), Decimal("6.667"));
    EXPECT_EQ(factor("1.000E+03").exact(), Decimal(1000));
    EXPECT_EQ(factor("25E3").exact(), Decimal(25000));
}

TEST(DecimalNumber, TextFollowsTheStandardReading) {
    EXPECT_EQ(text("12abc").value(), 12);
    // A number holds a double and a decimal, and later operations compute on the decimal. Both are
    // checked, since a reading could get one right and the other wrong.
    EXPECT_EQ(text("12abc").exact(), Decimal(12));
    EXPECT_EQ(text("1.5e").exact(), Decimal("1.5"));  // an exponent marker without digits
    EXPECT_EQ(text("abc").value(), 0);
    EXPECT_EQ(text("-").exact(), Decimal(0));
    EXPECT_EQ(text("1E999").value(), 0);  // beyond the range reads as 0
    EXPECT_EQ(text("1E999").exact(), Decimal(0));
    EXPECT_EQ(text("1E-400").exact(), Decimal(0));  // too small to hold reads as 0
    EXPECT_EQ(text("0.000123e2").exact(), Decimal("0.0123"));
    EXPECT_EQ(text("-.5").value(), -0.5);
    // A factor column may hold a word instead of a number; it reads as 0 in either letter case.
    EXPECT_EQ(factor("INTERNAL").value(), 0);
    EXPECT_EQ(factor("internal").value(), 0);
    EXPECT_EQ(factor("1E999").exact(), Decimal(0));
}

TEST(DecimalNumber, FromDoubleTakesTheShortestText) {
    // The double nearest 0.1 is really 0.1000000000000000055..., so taking its binary value would
    // carry that tail into every later product.
    EXPECT_EQ(decimal_from_double(0.1).exact(), Decimal("0.1"));
    // This neighbour of 435 needs all 17 digits and must not be tidied up to 435.
    EXPECT_EQ(decimal_from_double(434.99999999999994).exact(), Decimal("434.99999999999994"));
    EXPECT_EQ(decimal_from_double(-1e300).exact(), Decimal("-1e300"));
    // The shortest text of the largest double lies slightly above or below it, yet must round back
    // to it and not overflow.
    EXPECT_EQ(decimal_from_double(DBL_MAX).value(), DBL_MAX);
}

TEST(DecimalNumber, OverflowAtTheDoubleRange) {
    EXPECT_FALSE(multiply(text("1E200"), text("1E200")));
    EXPECT_FALSE(multiply(decimal_from_double(DBL_MAX), text("2")));
    EXPECT_FALSE(add(decimal_from_double(DBL_MAX), decimal_from_double(DBL_MAX)));
    EXPECT_FALSE(divide(text("1"), text("0")));
    EXPECT_FALSE(divide(text("1E300"), text("1E-300")));
    EXPECT_FALSE(rounded(Decimal("2e308")));
    // Just inside the range still rounds to the largest double.
    EXPECT_EQ(shown(multiply(decimal_from_double(DBL_MAX), text("1"))), number_text(DBL_MAX));
    // Far below the range is 0, not an overflow, and computes on as 0.
    auto tiny = multiply(text("1E-200"), text("1E-200"));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->value(), 0);
    // 1E-400 is a valid nonzero decimal, so the decimal has to be cleared along with the double;
    // otherwise a later product by 1E200 would bring the value back as 1E-200.
    EXPECT_EQ(tiny->exact(), Decimal(0));
}

// The fast form's operations where its rounding and range decide: an exact half at the 51st
// digit goes to the even digit, as in the library; a carry past 50 digits, a cancelled sum, a
// quotient that is exactly a half, and operands too long for the words. Each must give what
// the library gives for the same operands.
TEST(DecimalNumber, TheFastFormAgreesWithTheLibraryAtItsEdges) {
    const std::string fifty_ones(50, '1');
    const std::string fifty_nines(50, '9');
    // Fifty digits, 3E49 + 1. Its half is 1.5E49 + 0.5, whose 51st digit is an exact 5 after an
    // even 0; the half of 3E49 + 3 has the 5 after an odd 1, so the two cover both directions of
    // the tie.
    const std::string three_then_one = "3" + std::string(48, '0') + "1";
    const std::string three_then_three = "3" + std::string(48, '0') + "3";
    struct Case {
        const char* name;
        Decimal (*operation)(const Decimal&, const Decimal&);
        std::string a;
        std::string b;
    };
    // In "sum past fifty digits" the tie follows an odd 9, so rounding up carries through all
    // fifty nines to 1E50. "sum cancelled" leaves just 1E-50, and "sum far apart" spans 81 digits,
    // of which fifty can stay.
    const Case cases[] = {
        {"half to even, down", decimal_product, three_then_one, "0.5"},
        {"half to even, up", decimal_product, three_then_three, "0.5"},
        {"carry to 51 digits", decimal_product, fifty_nines, "1.00000000000000000001"},
        {"fifty digits times fifty", decimal_product, fifty_ones, fifty_ones},
        {"sum past fifty digits", decimal_sum, fifty_nines, "0.5"},
        {"sum with a half", decimal_sum, three_then_one + "e1", "5"},
        {"sum cancelled", decimal_difference, "1", "0." + fifty_nines},
        {"sum far apart", decimal_sum, "1e40", "1e-40"},
        {"quotient exactly a half", decimal_quotient, three_then_one, "2"},
        {"quotient by a long divisor", decimal_quotient, "1", fifty_ones},
        {"quotient repeating", decimal_quotient, "-5", "1.8"},
        {"quotient exact", decimal_quotient, "491.67", "1.8"},
        {"quotient by zero", decimal_quotient, "1", "0"},
    };
    for (const Case& c : cases) {
        const Decimal a(c.a);
        const Decimal b(c.b);
        const Decimal fast = c.operation(a, b);
        // The same function runs both times; the form of the operands decides which arithmetic
        // does the work.
        const Decimal library = c.operation(library_form(a), library_form(b));
        // Division by zero gives a result that is not finite and may not equal itself, so two such
        // results count as agreement.
        EXPECT_TRUE(fast == library || (!isfinite(fast) && !isfinite(library)))
            << c.name << ": " << fast.scientific(55) << " against " << library.scientific(55);
        if (isfinite(fast)) {
            EXPECT_EQ(rounded(fast)->value(), rounded(library)->value()) << c.name;
        }
    }
    // The halves went to the even digit.
    EXPECT_EQ(decimal_product(Decimal(three_then_one), Decimal("0.5")),
              Decimal("1.5e49"));  // 1.5E49 + 0.5
    EXPECT_EQ(decimal_product(Decimal(three_then_three), Decimal("0.5")),
              Decimal("15" + std::string(47, '0') + "2"));  // 1.5E49 + 1.5
}

// The product by a table's factor takes the fast form; on random values of every length and
// sign, by factors of the tables' kinds, it gives the library's double.
TEST(DecimalNumber, TheFastProductAgreesWithTheLibraryOnRandomValues) {
    std::mt19937_64 random(20261224);
    const char* factors[] = {
        "2.54",          ".3048",           "1.609344",  "3.785411784",     ".0003048",
        "6.02214076E23", "1.602176634E-19", ".45359237", "14.503773773021", "1E-300",
        "1.8",           "25899881103.36",  "3.333E-01"};
    for (const char* factor_text : factors) {
        const DecimalNumber exact_factor = factor(factor_text);
        const Decimal library_factor = library_form(exact_factor.exact());
        for (int i = 0; i < 20000; ++i) {
            std::string value = random() % 4 == 0 ? "-" : "";
            const int whole = static_cast<int>(random() % 12),
                      fraction = static_cast<int>(random() % 9);
            for (int d = 0; d < whole; ++d) value += static_cast<char>('0' + random() % 10);
            if (fraction > 0 || whole == 0) value += '.';
            // With no digits on either side the text would be a lone point; the second condition
            // then adds one digit, as in ".7".
            for (int d = 0; d < fraction || (whole == 0 && d == 0); ++d)
                value += static_cast<char>('0' + random() % 10);
            const DecimalNumber typed = text(value);
            const auto fast = multiply(typed, exact_factor);
            const auto library =
                rounded(decimal_product(library_form(typed.exact()), library_factor));
            // Stops at the first difference, which also keeps the dereferences below from reaching
            // an empty result.
            ASSERT_EQ(fast.has_value(), library.has_value()) << value << " x " << factor_text;
            if (fast) {
                ASSERT_EQ(fast->value(), library->value()) << value << " x " << factor_text;
            }
        }
    }
}

// The one-pass reading of a short plain text gives what the standard reading gives, double and
// decimal alike: at its digit and power-of-ten edges, and on random texts of every shape.
TEST(DecimalNumber, TheQuickReadingIsTheStandardReading) {
    // A failed assertion returns from this lambda only, so the loops that call it go on to the
    // next text.
    const auto check = [](const std::string& t) {
        // Passing in the finished standard reading keeps the quick path out of the reference
        // value.
        const DecimalNumber standard = decimal_from_text(t, read_decimal(t));
        const DecimalNumber read = decimal_from_text(t);
        ASSERT_EQ(read.value(), standard.value()) << t;
        // -0 and 0 compare equal, so the sign of "-0" needs its own check.
        ASSERT_EQ(std::signbit(read.value()), std::signbit(standard.value())) << t;
        ASSERT_EQ(read.exact(), standard.exact()) << t;
    };
    // The pairs lie on both sides of a limit: 15 digits and 16, 1e22 and 1e23. 1e22 is the largest
    // power of ten a double holds exactly; beyond it, one multiplication or division no longer
    // ensures correct rounding.
    const char* edges[] = {"123456789012345",
                           "1234567890123456",
                           "999999999999999e7",
                           "0.000000000000000000000123",
                           "1e22",
                           "1e23",
                           "9e-22",
                           "9e-23",
                           "1.5e-20",
                           "123.456e-25",
                           "0e999999",
                           "-0",
                           "-0.0e5",
                           "+.5",
                           "5.",
                           "1d3",
                           "2.5D-3",
                           "000123.4500",
                           "1e-300",
                           "4.9e-324",
                           "1e999",
                           "1.7976931348623157e308"};
    for (const char* t : edges) check(t);
    // A text the quick reading leaves to the standard one is still read: not plain, too long.
    EXPECT_FALSE(quick_decimal_from_text("1 5").has_value());
    EXPECT_FALSE(quick_decimal_from_text("1.5e").has_value());
    EXPECT_FALSE(quick_decimal_from_text("1234567890123456").has_value());
    // Leading zeros do not count towards the 15 digits, and the point and exponent together scale
    // by only 10^-18.
    EXPECT_TRUE(quick_decimal_from_text("-000.123456789012345e-3").has_value());

    std::mt19937_64 random(20270104);
    for (int i = 0; i < 200000; ++i) {
        std::string t = random() % 3 == 0 ? (random() % 2 == 0 ? "-" : "+") : "";
        // All three counts may be 0, which leaves an empty text, a lone sign or a bare exponent
        // such as "E5"; both readings must treat these alike too. At the other end, 22 digits
        // after the zeros go well past the quick reading's limit.
        const int zeros = static_cast<int>(random() % 4), whole = static_cast<int>(random() % 12),
                  fraction = static_cast<int>(random() % 12);
        t.append(static_cast<std::size_t>(zeros), '0');
        for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + random() % 10);
        // One time in eight a text without fraction digits still gets its point, as in "12.".
        if (fraction > 0 || random() % 8 == 0) t += '.';
        for (int d = 0; d < fraction; ++d) t += static_cast<char>('0' + random() % 10);
        if (random() % 3 == 0) {
            t += "EeDd"[random() % 4];
            if (random() % 2 == 0) t += random() % 2 == 0 ? '-' : '+';
            // Exponents run to 39 either way, so the texts fall on both sides of the 10^22 edge.
            t += std::to_string(random() % 40);
        }
        check(t);
    }
}

}  // namespace
}  // namespace miv
