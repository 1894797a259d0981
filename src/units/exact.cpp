/*
 * Converts numbers between typed text, exact fractions and 50-digit decimals, and rounds or
 * measures the fractions. Text is read into a whole coefficient and a power of ten, from which a
 * reduced fraction is built, so nothing is lost to binary floating point. Values that fit a
 * machine word take short paths, and the rest go through large integers and powers of ten. The
 * text readers answer malformed or out-of-range input with an empty optional.
 */
#include "units/exact.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace miv::units {
namespace {

// Beyond a double's range either way, with room for the digits of a typed mantissa.
constexpr long kMostExponent = 400;

// Squares base once per bit of n and multiplies in the powers whose bit is set: 13 is 1101 in
// binary, so the result is 10^1 * 10^4 * 10^8. A negative n would give 1, so callers pass the
// positive power and divide by it instead.
Integer power_of_ten(long n) {
    Integer result = 1;
    Integer base = 10;
    while (n > 0) {
        if (n & 1) result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

// Takes bare digits only: a sign, a blank, an empty text or more than 4000 digits gives nothing.
// fraction_from_text relies on this to refuse a second slash or a sign after the slash.
std::optional<Integer> integer_from_text(std::string_view text) {
    if (text.empty() || text.size() > 4000) return std::nullopt;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // Most of the model's sizes fit a machine word: read without a text of their own.
    if (text.size() <= 18) {
        unsigned long long small = 0;
        for (char c : text) small = small * 10 + static_cast<unsigned>(c - '0');
        return Integer(small);
    }
    // A leading 0 would make the digits octal to the integer's reading.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    return Integer(std::string(text));
}

// The index is the power. The last entry, 10^18, serves both as the bound on 18-digit numbers and
// as the largest divisor of the short path in rational_from_decimal.
constexpr unsigned long long kPowersOfTen[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL,
                                               10000000000000000ULL,
                                               100000000000000000ULL,
                                               1000000000000000000ULL};

// The text decimal_from_rational gives, for a fraction of machine words that is a decimal of
// at most 18 digits (180.34 as 9017/50): without the division of large integers.
std::optional<std::string> short_decimal_text(const Rational& x) {
    const std::optional<ShortDecimal> d = short_decimal(x);
    if (!d) return std::nullopt;
    std::string text = std::to_string(d->coefficient);
    // The point goes in after the first digit, so the power grows by the digits behind it: 18034
    // with exponent -2 has power 5 - 1 - 2 = 2 and becomes 1.8034E2.
    const long power = static_cast<long>(text.size()) - 1 + d->exponent;
    text.insert(1, ".");
    if (d->negative) text.insert(0, "-");
    text += "E" + std::to_string(power);
    return text;
}

}  // namespace

// A reduced fraction is a finite decimal only when its denominator has no prime factors but 2 and
// 5. For 9017/50, the denominator gives one 2 and two 5s, so places is 2; one more factor of 2
// makes the denominator 100 and the digits 18034, with exponent -2. A third, or a value needing
// more than 18 digits, gives nothing.
std::optional<ShortDecimal> short_decimal(const Rational& x) {
    const Integer& top = boost::multiprecision::numerator(x);
    const Integer& below = boost::multiprecision::denominator(x);
    const Integer magnitude = abs(top);
    // Tested on the large integers, before the conversions below, which need values that fit a
    // machine word.
    if (magnitude > std::numeric_limits<long long>::max() ||
        below > std::numeric_limits<long long>::max())
        return std::nullopt;
    const auto n = magnitude.convert_to<unsigned long long>();
    auto d = below.convert_to<unsigned long long>();
    int twos = 0, fives = 0;
    while (d % 2 == 0) d /= 2, ++twos;
    while (d % 5 == 0) d /= 5, ++fives;
    if (d != 1) return std::nullopt;
    // n / (2^twos 5^fives) is digits x 10^-places.
    const int places = std::max(twos, fives);
    unsigned long long digits = n;
    constexpr unsigned long long kMost = kPowersOfTen[18];  // 18 digits at most
    // Digits stay below 10^18 before each multiplication, so even a factor of 5 gives less than 5
    // * 10^18, which fits 64 bits. Testing only after the loops could miss a product that had
    // wrapped round.
    if (digits >= kMost) return std::nullopt;
    for (int i = twos; i < places; ++i) {
        digits *= 2;
        if (digits >= kMost) return std::nullopt;
    }
    for (int i = fives; i < places; ++i) {
        digits *= 5;
        if (digits >= kMost) return std::nullopt;
    }
    ShortDecimal result{digits, -places, top < 0};
    // Trailing zeros move into the exponent, so 1200 becomes 12 with exponent 2. Zero is left out
    // because it would divide by 10 for ever.
    while (result.coefficient != 0 && result.coefficient % 10 == 0) {
        result.coefficient /= 10;
        ++result.exponent;
    }
    return result;
}

// Reads plain digits with at most one point, and neither sign nor exponent. For 0.0250 the
// coefficient reaches 250 with exponent -4, and dropping the last zero leaves 25 with exponent -3.
std::optional<ShortDecimal> short_decimal_from_text(std::string_view text, bool decimal_comma) {
    const char point_char = decimal_comma ? ',' : '.';
    ShortDecimal result;
    int significant = 0;
    bool point = false, any = false;
    for (const char c : text) {
        if (c == point_char && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        // Counted before leading zeros are skipped: the zeros right after the point add nothing to
        // the coefficient but still shift its place.
        if (point) --result.exponent;
        if (result.coefficient == 0 && c == '0') continue;
        // Nineteen digits stay below 10^19 and fit an unsigned 64-bit number, while twenty may
        // not. Zeros at the end count too, since they are only stripped after the loop.
        if (++significant > 19) return std::nullopt;
        result.coefficient = result.coefficient * 10 + static_cast<unsigned>(c - '0');
    }
    if (!any) return std::nullopt;
    // Gives 0, 0.0 and 0.000 the same form.
    if (result.coefficient == 0) result.exponent = 0;
    while (result.coefficient != 0 && result.coefficient % 10 == 0) {
        result.coefficient /= 10;
        ++result.exponent;
    }
    return result;
}

// Accepts an optional minus, digits, and optionally a slash with more digits. A plus sign or a
// zero denominator gives nothing.
std::optional<Rational> fraction_from_text(std::string_view text) {
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t slash = text.find('/');
    const auto numerator = integer_from_text(text.substr(0, slash));
    if (!numerator) return std::nullopt;
    // A whole number (most offsets are 0) is a fraction as it is: nothing to reduce.
    if (slash == std::string_view::npos)
        return Rational(negative ? Integer(-*numerator) : *numerator);
    const auto below = integer_from_text(text.substr(slash + 1));
    if (!below || *below == 0) return std::nullopt;
    // The fraction is reduced as it is made: 6/4 is held as 3/2.
    Rational x(*numerator, *below);
    return negative ? Rational(-x) : x;
}

// The sign stands with the numerator and a whole number has no slash, which is the form
// fraction_from_text reads.
std::string fraction_text(const Rational& x) {
    const Integer& below = boost::multiprecision::denominator(x);
    std::string text = boost::multiprecision::numerator(x).str();
    if (below != 1) text += "/" + below.str();
    return text;
}

// Collects the digits without their point and keeps the value as digits * 10^scale: 2.54 is 254
// with scale -2, giving 254/100, reduced to 127/50. An exponent part is added to scale. The whole
// text must be used up, so a trailing blank or unit gives nothing.
std::optional<Rational> rational_from_decimal(std::string_view text, bool decimal_comma) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::string digits;
    long scale = 0;
    bool point = false, any = false;
    const char point_char = decimal_comma ? ',' : '.';
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            any = true;
            if (digits.size() > 200) {
                // Digits past these are far below anything shown: only the scale counts.
                if (!point) ++scale;
                continue;
            }
            digits += c;
            if (point) --scale;
        } else if (c == point_char && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool down = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) down = text[at++] == '-';
        long exponent = 0;
        bool exponent_digits = false;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            exponent_digits = true;
            // Further digits are passed over once the exponent reaches 100000, so a long row of
            // them cannot overflow it.
            if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
        }
        if (!exponent_digits) return std::nullopt;
        scale += down ? -exponent : exponent;
    }
    if (at != text.size()) return std::nullopt;
    // A leading 0 would make the digits octal to the integer's reading.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // Tested before a power is made, which keeps the argument of power_of_ten to 650 at most. The
    // lower bound is wider because each kept digit after the point lowers scale by one. The test
    // looks at scale alone, so even 0e999 is refused.
    if (scale > kMostExponent || scale < -kMostExponent - 250) return std::nullopt;
    // A value as people type it fits a machine word: no text for the integer, no powers made.
    if (digits.size() <= 18 && scale >= -18 && scale <= 0) {
        unsigned long long small = 0;
        for (char c : digits) small = small * 10 + static_cast<unsigned>(c - '0');
        const Rational x{Integer(small), Integer(kPowersOfTen[-scale])};
        return negative ? Rational(-x) : x;
    }
    Rational x{Integer(digits)};
    if (scale >= 0) {
        x *= Rational(power_of_ten(scale));
    } else {
        x /= Rational(power_of_ten(-scale));
    }
    return negative ? Rational(-x) : x;
}

// Scales the fraction to a whole mantissa of about 50 digits, then writes it as text in scientific
// form. For 1/3, exponent is 0 and shift 49, so the mantissa is 49 threes and the power 48 - 49 =
// -1, giving 3.33...E-1. The sign is set aside at the start and put back in the text.
Decimal decimal_from_rational(const Rational& x) {
    if (x == 0) return Decimal();
    if (const std::optional<std::string> text = short_decimal_text(x)) return Decimal(*text);
    constexpr long kDigits = 50;
    long dropped = 0;  // digits dropped from the mantissa to keep 50
    Integer top = abs(boost::multiprecision::numerator(x));
    Integer below = boost::multiprecision::denominator(x);
    // The difference in digit counts estimates the power of ten without dividing, and may be one
    // too high, as it is for 1/3.
    long exponent = static_cast<long>(top.str().size()) - static_cast<long>(below.str().size());
    // top / below * 10^(kDigits - 1 - exponent) has kDigits digits (or one more or less).
    const long shift = kDigits - 1 - exponent;
    if (shift >= 0) {
        top *= power_of_ten(shift);
    } else {
        below *= power_of_ten(-shift);
    }
    // Rounded to the decimals' 50 digits, halves away from zero, without trailing zeros: so a
    // factor that is a short decimal (2.54) is one, on the decimals' fast form.
    Integer mantissa = (2 * top + below) / (2 * below);
    std::string text = mantissa.str();
    // Rounding can carry the mantissa up to 10^50, which has 51 digits, as happens for a number of
    // sixty nines. One digit is then dropped, and dropped adds one to the power to make up for it.
    while (text.size() > 50) {
        mantissa = (mantissa + 5) / 10;
        text = mantissa.str();
        ++dropped;
    }
    // Worked out while text still has its trailing zeros: its length gives the size of the
    // mantissa, and stripping them first would make the power too small.
    const long power = static_cast<long>(text.size()) - 1 - shift + dropped;
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    text.insert(1, ".");
    if (x < 0) text.insert(0, "-");
    text += "E" + std::to_string(power);
    return Decimal(text);
}

// Goes through the scientific text of x. A text the reader refuses, such as one with an exponent
// out of its range, yields 0 and no error.
Rational rational_from_decimal(const Decimal& x) {
    if (auto exact = rational_from_decimal(x.scientific(55))) return *exact;
    return 0;
}

// Adds a half before the division, on the magnitude so that halves go away from zero: 5/2 gives
// (10 + 2) / 4 = 3, and -5/2 gives -3.
Integer rounded_integer(const Rational& x) {
    const Rational magnitude = abs(x);
    const Integer& top = boost::multiprecision::numerator(magnitude);
    const Integer& below = boost::multiprecision::denominator(magnitude);
    const Integer n = (2 * top + below) / (2 * below);
    return x < 0 ? Integer(-n) : n;
}

// Integer division drops the fraction towards zero, so -7/2 gives -3, where rounded_integer gives
// -4.
Integer whole_part(const Rational& x) {
    return boost::multiprecision::numerator(x) / boost::multiprecision::denominator(x);
}

// Adds the bit lengths of numerator and denominator, sign ignored, as a measure of how large the
// fraction has grown: 9017/50 takes 14 + 6 = 20 bits. Zero is handled apart because msb is not
// defined for it; 0 counts as 1 bit, that of its denominator.
std::size_t fraction_bits(const Rational& x) {
    const Integer& top = boost::multiprecision::numerator(x);
    const Integer& below = boost::multiprecision::denominator(x);
    const std::size_t a = top == 0 ? 0 : boost::multiprecision::msb(abs(top)) + 1;
    return a + boost::multiprecision::msb(below) + 1;
}

}  // namespace miv::units
