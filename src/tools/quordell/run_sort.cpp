#include "tools/quordell/run_sort.h"

#include <numeric>
#include <utility>

#include "tools/quordell/sort_key.h"

namespace miv::quordell {

RunOrder shell_sort_run(const std::vector<std::string_view>& lines) {
    RunOrder run;
    const std::size_t n = lines.size();
    run.order.resize(n);
    std::iota(run.order.begin(), run.order.end(), std::size_t{0});
    auto& perm = run.order;

    // The smallest 4 * 2^i - 1 that is not below n - 1.
    std::size_t gap = 4;
    while (gap < n) gap *= 2;
    gap -= 1;

    for (;;) {
        ++run.dots;
        gap /= 2;
        if (gap < 1) break;
        const auto step = static_cast<std::ptrdiff_t>(gap);
        const auto last = static_cast<std::ptrdiff_t>(n) - step;
        for (std::ptrdiff_t i = 0; i < last; ++i) {
            for (std::ptrdiff_t j = i; j >= 0; j -= step) {
                if (compare_keys(lines[perm[j + step]], lines[perm[j]]) > 0) break;
                std::swap(perm[j], perm[j + step]);
            }
        }
    }
    return run;
}

}  // namespace miv::quordell
