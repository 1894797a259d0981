// Numbers that carry their decimal value beside the double, so that arithmetic on them is done
// in decimal and rounded once: 4.35 x 100 is 435, not 434.99999999999994.
//
// The decimal library itself is seen only by the numbers room's own sources: this header holds
// a decimal in opaque storage of a fixed size, so a copy is a copy of a few words and no screen
// compiles the library's templates. A decimal of at most 50 digits (every typed number, factor
// and rounded result) is held as a coefficient and a power of ten and computed on with machine
// words; the library takes over where that cannot give its exact answer.
#pragma once

#include <compare>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace miv {

// A decimal of 50 significant digits (and a few guard digits that the arithmetic below rounds
// away where it matters). The operators and functions give what the library gives, unrounded.
class Decimal {
public:
    Decimal() noexcept;  // 0
    template <std::signed_integral Integer>
    Decimal(Integer value) noexcept : Decimal(static_cast<long long>(value), IntegerTag{}) {}
    // The double's own binary value.
    explicit Decimal(double value) noexcept;
    // A plain decimal text such as "-12.5", "1e-40" or "3.25E+02"; anything else is 0.
    explicit Decimal(std::string_view text);

    Decimal(const Decimal& other) noexcept;
    Decimal& operator=(const Decimal& other) noexcept;
    ~Decimal() = default;

    // The nearest double (infinite or NaN where the decimal is out of range or undefined).
    double to_double() const noexcept;
    // The integer part, cut toward zero; only for values well inside the 64-bit range.
    long long to_integer() const noexcept;
    // Scientific text with the given digits after the first.
    std::string scientific(int digits_after_first) const;
    // The significant digits of a decimal held as a coefficient and a power of ten (at most
    // 50); 0 for zero and for one the library holds.
    int fast_digits() const noexcept;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    // Only an allocation for the text of a mixed comparison can throw: that ends the run anyway.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

    // Found through the argument only, so that an unqualified abs or floor of a plain number
    // elsewhere is never turned into a decimal one.
    friend bool isfinite(const Decimal& x) noexcept;
    friend Decimal abs(const Decimal& x);
    friend Decimal floor(const Decimal& x);
    friend Decimal round(const Decimal& x);  // halves away from zero
    friend Decimal sqrt(const Decimal& x);
    friend Decimal exp(const Decimal& x);
    friend Decimal log(const Decimal& x);
    friend Decimal log10(const Decimal& x);
    friend Decimal pow(const Decimal& x, const Decimal& y);
    friend Decimal sin(const Decimal& x);
    friend Decimal cos(const Decimal& x);
    friend Decimal tan(const Decimal& x);
    friend Decimal asin(const Decimal& x);
    friend Decimal acos(const Decimal& x);
    friend Decimal atan(const Decimal& x);
    friend Decimal sinh(const Decimal& x);
    friend Decimal cosh(const Decimal& x);
    friend Decimal tanh(const Decimal& x);
    friend Decimal asinh(const Decimal& x);
    friend Decimal acosh(const Decimal& x);
    friend Decimal atanh(const Decimal& x);

private:
    struct IntegerTag {};
    Decimal(long long value, IntegerTag) noexcept;
    friend struct DecimalAccess;

    // The library's number (50 digits in 32-bit limbs, an exponent and flags) or the fast
    // form; the source that holds them checks that they fit.
    static constexpr std::size_t kStorage = 56;
    enum class Form : unsigned char { fixed, library };
    alignas(8) unsigned char storage_[kStorage];
    Form form_ = Form::fixed;
};

// Pi to the decimal's precision.
Decimal decimal_pi();

// The whole turns an angle holds, for taking them off before a sine: 360 degrees, 400 grads,
// two pi radians.
enum class WholeTurn { degrees, grads, radians };
// x less its whole turns, worked out wide enough (any double-sized angle has up to 309 digits
// of them) that what is left keeps every digit the decimal holds.
Decimal less_whole_turns(const Decimal& x, WholeTurn turn);

// The double is what is kept and shown; the decimal is the value it stands for (the typed text,
// the factor text, or the exact outcome of the operation that made it). The two are made
// together by the functions below, so they never disagree.
class DecimalNumber {
public:
    DecimalNumber() = default;  // 0
    double value() const noexcept { return value_; }
    const Decimal& exact() const noexcept { return exact_; }

private:
    DecimalNumber(double value, const Decimal& exact) : value_(value), exact_(exact) {}
    friend struct DecimalAccess;

    double value_ = 0;
    Decimal exact_;
};

// A typed number, read by the standard decimal reading (blanks ignored, E or D exponents,
// reading stops where the number does); its decimal value is the text itself. A number beyond
// the 64-bit range reads as 0, as the standard reading says.
DecimalNumber decimal_from_text(std::string_view text);
// The same where the text has been read already (read_decimal), so that it is read once.
struct DecimalReading;
DecimalNumber decimal_from_text(std::string_view text, const DecimalReading& reading);
// The same for a plain text of a few digits, read in one pass: a sign, at most 15 significant
// digits with at most one point, an E or D exponent with digits if any, and nothing else, blanks
// included; its power of ten within 22 of the digits. Nothing for any other text.
std::optional<DecimalNumber> quick_decimal_from_text(std::string_view text);

// A number that exists only as a double (from mem.tmp, say): the shortest text that reads back
// as the double is its decimal value.
DecimalNumber decimal_from_double(double value);

// A factor text of a conversion table, with its repeating-digit extension carried to the full
// decimal precision, so that 3.333E-01 is one third. "INTERNAL", text that is no number and a
// factor beyond the 64-bit range give 0.
DecimalNumber decimal_from_factor(std::string_view factor_text);
// The same from the factor as read already (read_exact_factor, a data_record's factor and
// factor_exact): its double and its exact decimal text.
DecimalNumber decimal_from_factor(double factor, std::string_view exact);

// The operations on decimals, each rounded to the 50 significant digits of Decimal, so that the
// type's guard digits never surface: 491.67 / 1.8 is 273.15, not 273.1499...98. A sum whose
// operands agree to 40 digits, far past what any double tells apart, is 0: so 1/3 x 3 - 1 is 0,
// not the -1E-50 that carrying one third to 50 digits leaves.
Decimal decimal_sum(const Decimal& a, const Decimal& b);
Decimal decimal_difference(const Decimal& a, const Decimal& b);
Decimal decimal_product(const Decimal& a, const Decimal& b);
// Infinite for a divisor of zero.
Decimal decimal_quotient(const Decimal& a, const Decimal& b);

// Rounds a decimal once to the nearest double. Nothing when it is beyond the 64-bit range or
// undefined: the caller's overflow path. A magnitude below the smallest normal double keeps
// only what the double holds, so what is shown and what is computed on stay the same.
std::optional<DecimalNumber> rounded(const Decimal& exact);

std::optional<DecimalNumber> add(const DecimalNumber& a, const DecimalNumber& b);
std::optional<DecimalNumber> subtract(const DecimalNumber& a, const DecimalNumber& b);
std::optional<DecimalNumber> multiply(const DecimalNumber& a, const DecimalNumber& b);
// Nothing for a divisor of zero.
std::optional<DecimalNumber> divide(const DecimalNumber& a, const DecimalNumber& b);
// The number's decimal rounded to the given significant digits, then once to the double.
std::optional<DecimalNumber> round_to_digits(const DecimalNumber& x, int digits);

}  // namespace miv
