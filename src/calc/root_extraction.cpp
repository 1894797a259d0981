#include "calc/root_extraction.h"

#include <string>

namespace miv {
namespace {

constexpr int kFractionDigits = 14;
// A root whose power of ten passes this is far outside the 64-bit range either way.
constexpr long long kScaleLimit = 100000;

}  // namespace

Root extract_root(const Decimal& radicand, const Decimal& degree) {
    if (degree == 0) return {RootStatus::zero_degree, 0};
    const bool negative = radicand < 0;
    if (negative) {
        if (floor(degree) != degree) return {RootStatus::undefined, 0};
        if (round(degree / 2) * 2 == degree) return {RootStatus::not_real, 0};
    }
    Decimal n = abs(degree);
    Decimal v = abs(radicand);
    if (degree < 0) {
        if (v == 0) return {RootStatus::undefined, 0};
        v = 1 / v;
    }
    if (v == 0) return {RootStatus::found, 0};

    // Scale v into [1, 10^n). Where 10^n is beyond the decimal range no double needs scaling;
    // where it is 1 to every digit held, only 1 has a root that is not far out of range.
    long long scale = 0;
    const Decimal ten_n = pow(Decimal(10), n);
    if (ten_n == 1) {
        if (v == 1) return {RootStatus::found, 1};
        if (v > 1) return {RootStatus::undefined, 0};
        return {RootStatus::found, 0};
    }
    if (isfinite(ten_n)) {
        const Decimal estimate = floor(log10(v) / n);
        if (estimate > kScaleLimit) return {RootStatus::undefined, 0};
        if (estimate < -kScaleLimit) return {RootStatus::found, 0};
        scale = estimate.to_integer();
        v /= pow(Decimal(10), Decimal(scale) * n);
        // The estimate is off by one at most where the logarithm's last digit decides.
        for (int i = 0; i < 2 && v >= ten_n; ++i) v /= ten_n, ++scale;
        for (int i = 0; i < 2 && v < 1; ++i) v *= ten_n, --scale;
    }

    const auto power = [&n](const std::string& digits) { return pow(Decimal(digits), n); };
    std::string digits;
    bool exact = false;
    for (int d = 1;; ++d) {
        const Decimal p = power(std::to_string(d));
        if (p > v) {
            digits = std::to_string(d - 1);
            break;
        }
        if (p == v || d == 10) {
            digits = std::to_string(d);
            exact = p == v;
            break;
        }
    }
    if (!exact) {
        digits += '.';
        for (int place = 0; place < kFractionDigits && !exact; ++place) {
            int s = power(digits + '5') > v ? 0 : 5;
            for (;;) {
                ++s;
                const Decimal p = power(digits + static_cast<char>('0' + s));
                if (p == v) {
                    exact = true;
                    break;
                }
                if (p > v) {
                    --s;
                    break;
                }
                if (s == 9) break;
            }
            digits += static_cast<char>('0' + s);
        }
    }

    Decimal root = Decimal(digits);
    if (scale != 0) root *= pow(Decimal(10), Decimal(scale));
    if (!isfinite(root)) return {RootStatus::undefined, 0};
    return {RootStatus::found, negative ? Decimal(-root) : root};
}

}  // namespace miv
