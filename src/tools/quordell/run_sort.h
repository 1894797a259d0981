// One run sorted in memory: the sorter's Shell sort, whose exchanges decide where equal keys go.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/quordell/sort_key.h"

namespace miv::quordell {

// Lines per run file, and so the most the sorter ever holds in its table.
inline constexpr std::size_t kRunLength = 250;

// Sorts items in place and returns the progress dots: one per gap step, the last halving
// (to zero) included. Gaps start from the smallest 4 * 2^i - 1 that is not below n - 1. An item
// moves back past each item whose key is not below its own, so equal keys are exchanged too.
// compare(a, b) is below, at or above zero as a's key is below, equal to or above b's.
inline std::size_t first_shell_gap(std::size_t n) {
    std::size_t gap = 4;
    while (gap < n) gap *= 2;
    return gap - 1;
}

// The dots of a sort of n items: they depend on n alone.
inline std::size_t shell_sort_dots(std::size_t n) {
    std::size_t dots = 1;
    for (std::size_t gap = first_shell_gap(n) / 2; gap >= 1; gap /= 2) ++dots;
    return dots;
}

template <class Item, class Compare>
std::size_t shell_sort(std::span<Item> items, Compare compare) {
    const std::size_t n = items.size();
    std::size_t gap = first_shell_gap(n);
    std::size_t dots = 0;
    for (;;) {
        ++dots;
        gap /= 2;
        if (gap < 1) break;
        const auto step = static_cast<std::ptrdiff_t>(gap);
        const auto last = static_cast<std::ptrdiff_t>(n) - step;
        for (std::ptrdiff_t i = 0; i < last; ++i) {
            for (std::ptrdiff_t j = i; j >= 0; j -= step) {
                if (compare(items[j + step], items[j]) > 0) break;
                std::swap(items[j], items[j + step]);
            }
        }
    }
    return dots;
}

struct RunOrder {
    std::vector<std::size_t> order;  // order[0] is the index of the line that comes first
    std::size_t dots = 0;
};

// The order of a run's lines, the lines themselves staying put.
RunOrder shell_sort_run(const std::vector<std::string_view>& lines);

// Runs sorted in place one after the other, by one thread, their keys' heads doing most
// comparisons. The lines come out exactly as the Shell sort leaves them; sort returns the dots.
class RunSorter {
public:
    std::size_t sort(std::span<KeyedLine> run);

private:
    // Whether the last run had equal keys: so do the next ones, most likely.
    bool equal_keys_seen_ = false;
};

}  // namespace miv::quordell
