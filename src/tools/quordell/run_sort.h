// One run sorted in memory: a Shell sort of a permutation, the lines themselves staying put.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace miv::quordell {

// Lines per run file, and so the most the sorter ever holds in its table.
inline constexpr std::size_t kRunLength = 250;

struct RunOrder {
    std::vector<std::size_t> order;  // order[0] is the index of the line that comes first
    std::size_t dots = 0;            // one progress dot per gap step, the last halving included
};

// Equal keys are exchanged too, so equal lines do not keep their input order.
RunOrder shell_sort_run(const std::vector<std::string_view>& lines);

}  // namespace miv::quordell
