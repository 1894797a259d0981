#include "tools/quordell/run_sort.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace miv::quordell {

RunOrder shell_sort_run(const std::vector<std::string_view>& lines) {
    RunOrder run;
    run.order.resize(lines.size());
    std::iota(run.order.begin(), run.order.end(), std::size_t{0});
    run.dots = shell_sort(std::span<std::size_t>(run.order), [&](std::size_t a, std::size_t b) {
        return compare_keys(lines[a], lines[b]);
    });
    return run;
}

std::size_t shell_sort_run(std::span<KeyedLine> run) {
    return RunSorter().sort(run);
}

// Where no two keys of a run are equal, every sort leaves its lines in the one order of their
// keys, the Shell sort's included: a quicker sort does it, and the Shell sort is left for runs
// that turn out to hold equal keys, whose places only its exchanges decide. A run of many equal
// keys makes the next runs go to the Shell sort at once.
std::size_t RunSorter::sort(std::span<KeyedLine> run) {
    const std::size_t n = run.size();
    if (equal_keys_seen_ || n > kRunLength) {
        equal_keys_seen_ = false;
        const std::size_t dots = shell_sort(run, compare_keyed);
        for (std::size_t i = 1; i < n && !equal_keys_seen_; ++i)
            equal_keys_seen_ = compare_keyed(run[i - 1], run[i]) == 0;
        return dots;
    }
    std::array<KeyedLine, kRunLength> as_read;
    std::copy(run.begin(), run.end(), as_read.begin());
    std::sort(run.begin(), run.end(),
              [](const KeyedLine& a, const KeyedLine& b) { return compare_keyed(a, b) < 0; });
    for (std::size_t i = 1; i < n; ++i) {
        if (compare_keyed(run[i - 1], run[i]) == 0) {
            std::copy(as_read.begin(), as_read.begin() + static_cast<std::ptrdiff_t>(n),
                      run.begin());
            equal_keys_seen_ = true;
            return shell_sort(run, compare_keyed);
        }
    }
    return shell_sort_dots(n);
}

}  // namespace miv::quordell
