/*
 * Sorts a run either as indices or as keyed lines; equivalent comparisons through one template
 * give both the same order, equal keys included.
 */
#include "tools/quordell/run_sort.h"

#include <numeric>

namespace miv::quordell {

RunOrder shell_sort_run(const std::vector<std::string_view>& lines) {
    RunOrder run;
    run.order.resize(lines.size());
    std::iota(run.order.begin(), run.order.end(), std::size_t{0});
    // a and b are line indices, not positions.
    run.dots = shell_sort(std::span<std::size_t>(run.order), [&](std::size_t a, std::size_t b) {
        return compare_keys(lines[a], lines[b]);
    });
    return run;
}

std::size_t shell_sort_run(std::span<KeyedLine> run) {
    return shell_sort(run, compare_keyed);
}

}  // namespace miv::quordell
