#include "numbers/decimal_fixed.h"

#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace miv {
namespace {

// The power of ten of the leading digit (0 for 1 to 9.99...); only for a value that is not 0.
long long fixed_leading_power(const FixedDecimal& x) noexcept {
    return static_cast<long long>(x.exponent) + x.digits - 1;
}

using u64 = std::uint64_t;
// The compiler's double-word integer, for one word times another.
__extension__ typedef unsigned __int128 u128;

// Room for the product of two 50-digit coefficients (10^100 < 2^333).
constexpr int kWords = 6;
// The library keeps 10 limbs of 8 digits, the first holding 1 to 8 of them.
constexpr long long kLimbDigits = 8;
constexpr long long kProductLimbs = 10;  // a product whose operands' limbs add up to more loses
constexpr long long kSumLimbs = 9;       // a sum spanning more loses its last limb to a carry
// A quotient by a divisor of at most 15 digits that is not exact lies at least 1E-15 of its
// 50th digit away from a half, far beyond the library's error, so both round it alike.
constexpr int kQuotientDivisorDigits = 15;
// Far beyond any double, far inside the library's range: past it the library decides.
constexpr long long kPowerLimit = 100000;
constexpr int kChunkDigits = 19;
constexpr u64 kChunk = 10'000'000'000'000'000'000ULL;

struct Natural {
    u64 w[kWords] = {};
};

constexpr Natural natural(u64 v) {
    Natural n;
    n.w[0] = v;
    return n;
}

constexpr Natural times_small(const Natural& a, u64 m, u64 add = 0) {
    Natural r;
    u128 carry = add;
    for (int i = 0; i < kWords; ++i) {
        const u128 t = static_cast<u128>(a.w[i]) * m + carry;
        r.w[i] = static_cast<u64>(t);
        carry = t >> 64;
    }
    return r;
}

constexpr int kPowerCount = 116;  // 10^115 < 2^384
constexpr std::array<Natural, kPowerCount> kPowers = [] {
    std::array<Natural, kPowerCount> p{};
    p[0] = natural(1);
    for (int k = 1; k < kPowerCount; ++k) p[k] = times_small(p[k - 1], 10);
    return p;
}();

constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int top_word(const Natural& n) {
    for (int i = kWords - 1; i >= 0; --i) {
        if (n.w[i] != 0) return i;
    }
    return -1;
}

bool is_zero(const Natural& n) {
    return top_word(n) < 0;
}

int compare(const Natural& a, const Natural& b) {
    for (int i = kWords - 1; i >= 0; --i) {
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

int digit_count(const Natural& n) {
    const int top = top_word(n);
    if (top < 0) return 0;
    const int bits = 64 * top + 64 - __builtin_clzll(n.w[top]);
    const int estimate = (bits * 1233) >> 12;  // bits x log10(2), low by at most one
    return estimate + 1 - (compare(n, kPowers[static_cast<std::size_t>(estimate)]) < 0 ? 1 : 0);
}

// hi:lo / d where hi < d.
u64 divide_word(u64 hi, u64 lo, u64 d, u64& remainder) {
#if defined(__x86_64__)
    u64 quotient;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d));
    return quotient;
#else
    const u128 n = (static_cast<u128>(hi) << 64) | lo;
    remainder = static_cast<u64>(n % d);
    return static_cast<u64>(n / d);
#endif
}

// n /= d; the remainder.
u64 divide_small(Natural& n, u64 d) {
    u64 remainder = 0;
    for (int i = top_word(n); i >= 0; --i) n.w[i] = divide_word(remainder, n.w[i], d, remainder);
    return remainder;
}

Natural product(const Natural& a, const Natural& b) {
    Natural r;
    const int ta = top_word(a);
    const int tb = top_word(b);
    for (int i = 0; i <= ta; ++i) {
        u128 carry = 0;
        for (int j = 0; j <= tb && i + j < kWords; ++j) {
            const u128 t = static_cast<u128>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<u64>(t);
            carry = t >> 64;
        }
        if (i + tb + 1 < kWords) r.w[i + tb + 1] = static_cast<u64>(carry);
    }
    return r;
}

Natural sum(const Natural& a, const Natural& b) {
    Natural r;
    u64 carry = 0;
    for (int i = 0; i < kWords; ++i) {
        const u128 t = static_cast<u128>(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<u64>(t);
        carry = static_cast<u64>(t >> 64);
    }
    return r;
}

// a - b, for a >= b.
Natural difference(const Natural& a, const Natural& b) {
    Natural r;
    u64 borrow = 0;
    for (int i = 0; i < kWords; ++i) {
        const u64 x = a.w[i] - b.w[i] - borrow;
        borrow = (a.w[i] < b.w[i] || (a.w[i] == b.w[i] && borrow)) ? 1 : 0;
        r.w[i] = x;
    }
    return r;
}

Natural coefficient_of(const FixedDecimal& x) {
    Natural n;
    for (int i = 0; i < 3; ++i) n.w[i] = x.coefficient[i];
    return n;
}

long long floor_div(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The library's limbs that hold x's digits, from its leading digit to its last.
long long limbs_of(const FixedDecimal& x) {
    const long long lead = fixed_leading_power(x);
    return floor_div(lead, kLimbDigits) - floor_div(x.exponent, kLimbDigits) + 1;
}

int trailing_zero_bits(const Natural& n) {
    for (int i = 0; i < kWords; ++i) {
        if (n.w[i] != 0) return 64 * i + __builtin_ctzll(n.w[i]);
    }
    return 0;
}

// Takes the trailing decimal zeros off n into the exponent. A number with k of them has at
// least k trailing zero bits, so most numbers are done at once; the others by whole chunks and
// then by halving steps, each one division. The count taken off.
int strip_zeros(Natural& n, long long& exponent) {
    const long long before = exponent;
    int bits = trailing_zero_bits(n);
    auto take = [&](int count) {
        if (bits < count) return false;
        Natural m = n;
        if (divide_small(m, kPowers[static_cast<std::size_t>(count)].w[0]) != 0) return false;
        n = m;
        exponent += count;
        bits = trailing_zero_bits(n);
        return true;
    };
    while (take(kChunkDigits)) {
    }
    for (int count : {16, 8, 4, 2, 1}) take(count);
    return static_cast<int>(exponent - before);
}

// How the value stands to n x 10^exponent: exactly n from a product or a sum; from a quotient,
// which the library knows only to its own digits, exactly n or a little above it.
enum class Tail { none, quotient_exact, quotient_above };

// Builds the fixed form of n x 10^exponent, rounding n to 50 digits (halves to even) when
// rounding is set; nothing when n has more digits without it, or the power is out of range.
// A quotient a little above a half is rounded up; a quotient that is exactly a half has no
// fixed form, since the library's nearly-exact quotient may lie on either side of it.
std::optional<FixedDecimal> make_fixed(Natural n, long long exponent, bool negative, bool rounding,
                                       Tail tail = Tail::none) {
    FixedDecimal x;
    if (is_zero(n)) return x;
    int digits = digit_count(n);
    if (digits > kFixedDigits) {
        if (!rounding) return std::nullopt;
        int cut = digits - kFixedDigits;
        exponent += cut;
        bool rest_nonzero = false;  // of the digits below the highest cut chunk
        while (cut > kChunkDigits) {
            rest_nonzero |= divide_small(n, kChunk) != 0;
            cut -= kChunkDigits;
        }
        const u64 r = divide_small(n, kPowers[static_cast<std::size_t>(cut)].w[0]);
        const u64 half = 5 * kPowers[static_cast<std::size_t>(cut - 1)].w[0];
        rest_nonzero |= tail == Tail::quotient_above;
        if (r == half && !rest_nonzero && tail == Tail::quotient_exact) return std::nullopt;
        const bool up = r > half || (r == half && (rest_nonzero || (n.w[0] & 1) != 0));
        if (up) {
            n = sum(n, natural(1));
            if (compare(n, kPowers[kFixedDigits]) == 0) {
                n = kPowers[kFixedDigits - 1];
                ++exponent;
            }
        }
        digits = kFixedDigits;
    } else if (tail == Tail::quotient_above) {
        return std::nullopt;  // the caller gives such a quotient more than 50 digits
    }
    digits -= strip_zeros(n, exponent);
    const long long lead = exponent + digits - 1;
    if (lead > kPowerLimit || lead < -kPowerLimit) return std::nullopt;
    for (int i = 0; i < 3; ++i) x.coefficient[i] = n.w[i];
    x.exponent = static_cast<std::int32_t>(exponent);
    x.negative = negative;
    x.digits = static_cast<std::uint8_t>(digits);
    return x;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool is_zero(const FixedDecimal& x) noexcept {
    return (x.coefficient[0] | x.coefficient[1] | x.coefficient[2]) == 0;
}

std::optional<FixedDecimal> fixed_from_digits(std::string_view digits, long long exponent,
                                              bool negative, bool round_to_fit) {
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits.empty()) return FixedDecimal{};
    if (digits.size() > kFixedDigits && !round_to_fit) return std::nullopt;
    if (exponent > 2 * kPowerLimit || exponent < -2 * kPowerLimit) return std::nullopt;
    // At most 115 digits go into the words; the rest only decide the rounding.
    Natural n;
    std::size_t taken = 0;
    const std::size_t limit = std::min<std::size_t>(digits.size(), kPowerCount - 1);
    while (taken < limit) {
        const std::size_t count = std::min<std::size_t>(kChunkDigits, limit - taken);
        u64 chunk = 0;
        for (std::size_t i = 0; i < count; ++i) chunk = chunk * 10 + (digits[taken + i] - '0');
        n = times_small(n, kPowers[count].w[0], chunk);
        taken += count;
    }
    if (taken < digits.size()) {
        // Beyond 115 digits: what is dropped lies far below the 50th digit, and only whether
        // it is zero could matter, for a half exactly; it is not zero, so round the last kept
        // digit away from an exact half.
        if (digits.find_first_not_of('0', taken) != std::string_view::npos) {
            n = times_small(n, 10, 1);
            --exponent;
        }
        exponent += static_cast<long long>(digits.size() - taken);
    }
    return make_fixed(n, exponent, negative, true);
}

std::optional<FixedDecimal> fixed_from_text(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    long long exponent = 0;
    bool seen_point = false;
    bool any_digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        any_digit = true;
        if (seen_point) --exponent;
        if (digits.empty() && c == '0') continue;
        digits += c;
    }
    if (!any_digit) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i++] == '-';
        }
        if (i == text.size()) return std::nullopt;
        long long written = 0;
        for (; i < text.size(); ++i) {
            if (!is_digit(text[i])) return std::nullopt;
            if (written < kPowerLimit * 10) written = written * 10 + (text[i] - '0');
        }
        exponent += exponent_negative ? -written : written;
    }
    return fixed_from_digits(digits, exponent, negative && !digits.empty(), false);
}

FixedDecimal fixed_from_integer(long long value) noexcept {
    const u64 magnitude = value < 0 ? 0 - static_cast<u64>(value) : static_cast<u64>(value);
    return *make_fixed(natural(magnitude), 0, value < 0, false);
}

namespace {

// Writes "-435e-2" into buffer (room for 80 characters); returns its end.
char* write_text(const FixedDecimal& x, char* buffer) {
    // The coefficient in chunks of 19 digits, lowest first: three hold 50 digits.
    Natural n = coefficient_of(x);
    u64 chunks[3] = {0, 0, 0};
    int count = 0;
    do {
        chunks[count++] = divide_small(n, kChunk);
    } while (!is_zero(n) && count < 3);
    char* out = buffer;
    if (x.negative) *out++ = '-';
    out = std::to_chars(out, out + kChunkDigits, chunks[count - 1]).ptr;
    for (int i = count - 2; i >= 0; --i) {
        char chunk[kChunkDigits];
        char* chunk_end = std::to_chars(chunk, chunk + kChunkDigits, chunks[i]).ptr;
        const auto written = chunk_end - chunk;
        for (auto pad = written; pad < kChunkDigits; ++pad) *out++ = '0';
        for (char* c = chunk; c != chunk_end; ++c) *out++ = *c;
    }
    *out++ = 'e';
    return std::to_chars(out, out + 12, x.exponent).ptr;
}

}  // namespace

std::string fixed_text(const FixedDecimal& x) {
    char buffer[80];
    return std::string(buffer, write_text(x, buffer));
}

std::optional<double> exactly_scaled(std::uint64_t digits, long long exponent) {
    if (digits >= (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return std::nullopt;
    const auto c = static_cast<double>(digits);
    const double p = kExactPowers[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
    return exponent >= 0 ? c * p : c / p;
}

double fixed_to_double(const FixedDecimal& x) {
    if (is_zero(x)) return 0.0;
    const double sign = x.negative ? -1.0 : 1.0;
    if (x.coefficient[1] == 0 && x.coefficient[2] == 0) {
        if (auto exact = exactly_scaled(x.coefficient[0], x.exponent)) return sign * *exact;
    }
    const long long lead = fixed_leading_power(x);
    if (lead > 309) return sign * std::numeric_limits<double>::infinity();
    char text[80];
    char* end = write_text(x, text);
    double value = 0;
    if (lead > -300) {
        const auto result = std::from_chars(text, end, value);
        if (result.ec == std::errc{}) return value;
    }
    // Near and below the smallest doubles, the C library's reading, which rounds correctly.
    *end = '\0';
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text, nullptr, c_locale);
}

int fixed_compare(const FixedDecimal& a, const FixedDecimal& b) noexcept {
    const int sign_a = is_zero(a) ? 0 : (a.negative ? -1 : 1);
    const int sign_b = is_zero(b) ? 0 : (b.negative ? -1 : 1);
    if (sign_a != sign_b || sign_a == 0) return sign_a < sign_b ? -1 : (sign_a > sign_b ? 1 : 0);
    const long long lead_a = fixed_leading_power(a);
    const long long lead_b = fixed_leading_power(b);
    int magnitude = 0;
    if (lead_a != lead_b) {
        magnitude = lead_a < lead_b ? -1 : 1;
    } else {
        // Same leading power: the exponents differ by less than 50, so both fit once aligned.
        const long long low = std::min(a.exponent, b.exponent);
        const Natural ca = product(coefficient_of(a), kPowers[a.exponent - low]);
        const Natural cb = product(coefficient_of(b), kPowers[b.exponent - low]);
        magnitude = compare(ca, cb);
    }
    return sign_a * magnitude;
}

FixedDecimal fixed_negated(const FixedDecimal& x) noexcept {
    FixedDecimal r = x;
    r.negative = !is_zero(x) && !x.negative;
    return r;
}

std::optional<FixedDecimal> fixed_product(const FixedDecimal& a, const FixedDecimal& b,
                                          bool rounded_to_fifty) {
    if (is_zero(a) || is_zero(b)) return FixedDecimal{};
    if (limbs_of(a) + limbs_of(b) > kProductLimbs) return std::nullopt;
    return make_fixed(product(coefficient_of(a), coefficient_of(b)),
                      static_cast<long long>(a.exponent) + b.exponent, a.negative != b.negative,
                      rounded_to_fifty);
}

std::optional<FixedDecimal> fixed_quotient(const FixedDecimal& a, const FixedDecimal& b) {
    if (is_zero(b) || b.digits > kQuotientDivisorDigits) return std::nullopt;
    if (is_zero(a)) return FixedDecimal{};
    // Enough digits of the quotient that at least one is cut by the rounding.
    const int shift = std::max(0, kFixedDigits + 1 - a.digits + b.digits);
    Natural n = product(coefficient_of(a), kPowers[static_cast<std::size_t>(shift)]);
    const bool remainder = divide_small(n, b.coefficient[0]) != 0;
    return make_fixed(n, static_cast<long long>(a.exponent) - b.exponent - shift,
                      a.negative != b.negative, true,
                      remainder ? Tail::quotient_above : Tail::quotient_exact);
}

std::optional<FixedDecimal> fixed_sum(const FixedDecimal& a, const FixedDecimal& b,
                                      bool rounded_to_fifty) {
    if (is_zero(a)) return b;
    if (is_zero(b)) return a;
    const long long top = std::max(floor_div(fixed_leading_power(a), kLimbDigits),
                                   floor_div(fixed_leading_power(b), kLimbDigits));
    const long long bottom =
        std::min(floor_div(a.exponent, kLimbDigits), floor_div(b.exponent, kLimbDigits));
    if (top - bottom + 1 > kSumLimbs) return std::nullopt;
    const std::int32_t low = std::min(a.exponent, b.exponent);
    const Natural ca = product(coefficient_of(a), kPowers[a.exponent - low]);
    const Natural cb = product(coefficient_of(b), kPowers[b.exponent - low]);
    if (a.negative == b.negative) return make_fixed(sum(ca, cb), low, a.negative, rounded_to_fifty);
    const int order = compare(ca, cb);
    if (order == 0) return FixedDecimal{};
    return order > 0 ? make_fixed(difference(ca, cb), low, a.negative, rounded_to_fifty)
                     : make_fixed(difference(cb, ca), low, b.negative, rounded_to_fifty);
}

}  // namespace miv
