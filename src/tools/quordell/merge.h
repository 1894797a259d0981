// Merging sorted runs into one sorted file. The sorter has always merged run after run, two
// files at a time; the order that gives to equal keys is what users' files look like, so the
// quick merge must reproduce it exactly.
#pragma once

#include <string_view>
#include <vector>

namespace miv::quordell {

using Lines = std::vector<std::string_view>;

// Two sorted sides merged with one pending line each. On equal keys the side that is writing
// keeps its turn (side a starts); a side whose last line has been read hands that line to the
// other side, where it goes after the other side's equal lines.
Lines merge_two(const Lines& a, const Lines& b);

// Runs merged one after the other: ((run 1 + run 2) + run 3) + ... Time grows with lines x runs.
Lines merge_chain(const std::vector<Lines>& runs);

// The same order as merge_chain, equal keys included, in O(n log n). Takes the runs by value
// and lets each go once it is copied, so a large file is not held twice.
Lines merge_fast(std::vector<Lines> runs);

}  // namespace miv::quordell
