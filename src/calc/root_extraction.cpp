#include "calc/root_extraction.h"

#include <numeric>
#include <optional>
#include <string>

namespace miv {
namespace {

constexpr int kFractionDigits = 14;
// A root whose power of ten passes this is far outside the 64-bit range either way.
constexpr long long kScaleLimit = 100000;
// A degree with at most this many decimals is a fraction p / q with q dividing 10^6.
constexpr int kDegreeDecimals = 6;
// Numerators beyond this are no short decimal worth the exact form (and would not fit).
const Decimal kNumeratorLimit("1e15");

// The degree as a fraction in lowest terms, where it is a short decimal (0.5 is 1/2, 1.5 is
// 3/2, 3 is 3/1): then a candidate t is compared with v through t^p against v^q, integer
// powers of decimals, which are exact where the answer is (27 to the 1/0.5 is 729 exactly).
struct Fraction {
    long long p = 1;
    long long q = 1;
};

std::optional<Fraction> as_fraction(const Decimal& n) {
    long long q = 1;
    Decimal scaled = n;
    for (int k = 0; k <= kDegreeDecimals; ++k, q *= 10, scaled *= 10) {
        if (scaled > kNumeratorLimit) return std::nullopt;
        if (floor(scaled) == scaled) {
            const long long numerator = scaled.to_integer();
            const long long common = std::gcd(numerator, q);
            return Fraction{numerator / common, q / common};
        }
    }
    return std::nullopt;
}

// How a candidate root t in [1, 10) compares with the radicand: pow(t, exponent) against
// target, where the target is the radicand (to the power q, for a fraction) shifted by whole
// powers of ten so that the root's integer part is one digit.
struct Search {
    Decimal exponent;     // p, or the degree itself where it is no short decimal
    Decimal target;       // v^q x 10^(-scale x p), or v / 10^(scale x degree)
    Decimal ten_power;    // 10^exponent: the target lies in [1, ten_power)
    long long scale = 0;  // the root is t x 10^scale

    Decimal power(const std::string& digits) const { return pow(Decimal(digits), exponent); }
};

// Scales the search's target into [1, 10^exponent) by whole powers of 10^exponent, counting
// them in scale. Nothing where the root is beyond the decimal range.
bool scale_into_range(Search& s, const Decimal& log_root) {
    const Decimal estimate = floor(log_root);
    if (estimate > kScaleLimit) return false;
    if (estimate < -kScaleLimit) {
        s.target = 0;
        return true;
    }
    s.scale = estimate.to_integer();
    s.target *= pow(Decimal(10), -Decimal(s.scale) * s.exponent);
    // The estimate is off by one at most where the logarithm's last digit decides.
    for (int i = 0; i < 2 && s.target >= s.ten_power; ++i) s.target /= s.ten_power, ++s.scale;
    for (int i = 0; i < 2 && s.target < 1; ++i) s.target *= s.ten_power, --s.scale;
    return true;
}

}  // namespace

Root extract_root(const Decimal& radicand, const Decimal& degree) {
    if (degree == 0) return {RootStatus::zero_degree, 0};
    const bool negative = radicand < 0;
    if (negative) {
        if (floor(degree) != degree) return {RootStatus::undefined, 0};
        if (round(degree / 2) * 2 == degree) return {RootStatus::not_real, 0};
    }
    const Decimal n = abs(degree);
    Decimal v = abs(radicand);
    if (degree < 0) {
        if (v == 0) return {RootStatus::undefined, 0};
        v = 1 / v;
    }
    if (v == 0) return {RootStatus::found, 0};

    Search s{n, v, pow(Decimal(10), n)};
    if (const auto fraction = as_fraction(n)) {
        const Decimal v_to_q = pow(v, Decimal(fraction->q));
        // Where v^q leaves the decimal range the degree's own power has to do.
        if (isfinite(v_to_q) && v_to_q != 0) {
            s.exponent = Decimal(fraction->p);
            s.target = v_to_q;
            s.ten_power = pow(Decimal(10), s.exponent);
        }
    }
    // Where 10^exponent is beyond the decimal range no double needs scaling; where it is 1 to
    // every digit held, only 1 has a root that is not far out of range.
    if (s.ten_power == 1) {
        if (v == 1) return {RootStatus::found, 1};
        if (v > 1) return {RootStatus::undefined, 0};
        return {RootStatus::found, 0};
    }
    if (isfinite(s.ten_power) && !scale_into_range(s, log10(v) / n)) {
        return {RootStatus::undefined, 0};
    }
    if (s.target == 0) return {RootStatus::found, 0};

    std::string digits;
    bool exact = false;
    for (int d = 1;; ++d) {
        const Decimal p = s.power(std::to_string(d));
        if (p > s.target) {
            digits = std::to_string(d - 1);
            break;
        }
        if (p == s.target || d == 10) {
            digits = std::to_string(d);
            exact = p == s.target;
            break;
        }
    }
    if (!exact) {
        digits += '.';
        for (int place = 0; place < kFractionDigits && !exact; ++place) {
            int digit = s.power(digits + '5') > s.target ? 0 : 5;
            for (;;) {
                ++digit;
                const Decimal p = s.power(digits + static_cast<char>('0' + digit));
                if (p == s.target) {
                    exact = true;
                    break;
                }
                if (p > s.target) {
                    --digit;
                    break;
                }
                if (digit == 9) break;
            }
            digits += static_cast<char>('0' + digit);
        }
    }

    Decimal root = Decimal(digits);
    if (s.scale != 0) root *= pow(Decimal(10), Decimal(s.scale));
    if (!isfinite(root)) return {RootStatus::undefined, 0};
    return {RootStatus::found, negative ? Decimal(-root) : root};
}

}  // namespace miv
