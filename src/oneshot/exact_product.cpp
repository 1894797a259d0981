/*
 * Reads short decimals into integer digits and a power of ten, then multiplies two of them without
 * rounding until the last step. plain_decimal takes the text apart; exact_product multiplies the
 * digits in 128 bits, adds the exponents, writes the result as text and lets from_chars round it.
 * Both give nothing when the input falls outside their limits, and the caller then needs another
 * way.
 */
#include "oneshot/exact_product.h"

#include <charconv>

#include "formats/decimal_reading.h"

namespace miv {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::size_t kMostDigits = 19;  // all fit an unsigned 64-bit integer
// Products whose decimal exponent stays inside this are normal doubles, far from overflow.
constexpr int kLowestExponent = -300;
constexpr int kHighestExponent = 300;

}  // namespace

std::optional<PlainDecimal> plain_decimal(std::string_view text, bool exponent) {
    const std::optional<PlainDigits> plain = read_plain_digits(text);
    if (!plain || plain->significant.size() > kMostDigits) return std::nullopt;
    PlainDecimal number;
    number.negative = plain->negative;
    for (const char c : plain->significant) {
        number.digits = number.digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    std::size_t i = plain->end;
    int power = 0;
    if (i < text.size() && exponent && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        // from_chars accepts a minus but not a plus.
        if (i < text.size() && text[i] == '+') ++i;
        const auto [end, error] =
            std::from_chars(text.data() + i, text.data() + text.size(), power);
        if (error != std::errc() || end == text.data() + i || power < -400 || power > 400)
            return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
    }
    if (i != text.size()) return std::nullopt;
    // 12.5E3 has digits 125, power 3 and one fraction digit: 3 - 1 = 2, so 125e2.
    number.exponent = power - static_cast<int>(plain->fraction);
    return number;
}

std::optional<double> exact_product(const PlainDecimal& a, const PlainDecimal& b) {
    Wide product = static_cast<Wide>(a.digits) * b.digits;
    // Zero would give the loop below no digits to write, so it is answered here, without a sign.
    if (product == 0) return 0.0;
    char text[64];
    char* end = text + sizeof text;
    char* start = end;
    // The digits, then the power of ten: a text from_chars rounds correctly, once.
    char digits[48];
    int count = 0;
    while (product != 0) {
        digits[count++] = static_cast<char>('0' + static_cast<int>(product % 10));
        product /= 10;
    }
    const int exponent = a.exponent + b.exponent;
    // The power of ten of the leading digit: 12.5 x 2 is 250 with exponent -1, so 3 digits give -1
    // + 3 - 1 = 1, for 2.5e1.
    const int magnitude = exponent + count - 1;
    if (magnitude < kLowestExponent || magnitude > kHighestExponent) return std::nullopt;
    start = text;
    char* at = start;
    if (a.negative != b.negative) *at++ = '-';
    while (count > 0) *at++ = digits[--count];
    *at++ = 'e';
    at = std::to_chars(at, end, exponent).ptr;
    double value = 0;
    std::from_chars(start, at, value);
    return value;
}

}  // namespace miv
