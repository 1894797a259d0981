// Merging sorted runs into one sorted file. The sorter has always merged run after run, two
// files at a time; the order that gives to equal keys is what users' files look like, so the
// quick merge must reproduce it exactly.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/quordell/parallel.h"
#include "tools/quordell/sort_key.h"

namespace miv::quordell {

using Lines = std::vector<std::string_view>;
// Positions of lines, first line first.
using LineOrder = std::vector<std::uint32_t, Unfilled<std::uint32_t>>;

// Two sorted sides merged with one pending line each. On equal keys the side that is writing
// keeps its turn (side a starts); a side whose last line has been read hands that line to the
// other side, where it goes after the other side's equal lines.
Lines merge_two(const Lines& a, const Lines& b);

// Runs merged one after the other: ((run 1 + run 2) + run 3) + ... Time grows with lines x runs.
Lines merge_chain(const std::vector<Lines>& runs);

// The same order as merge_chain, equal keys included, in O(n log n).
Lines merge_fast(std::vector<Lines> runs);

// The order merge_chain gives for sorted runs laid one after the other in lines, run k from
// run_start[k] to run_start[k + 1]: the positions in lines, first line of the result first. Fewer
// than 2^32 - 1 lines. The keys are ranked in that many ranges of keys, each on a thread of its
// own (0: as many as the lines are worth); slices, when given, gets where each range begins in
// the order, and one more entry for its end. Threads are started through threads.
struct OrderSlice {
    std::uint32_t first_line;  // in the order
    std::size_t text_before;   // bytes of the lines before it, their line ends left out
};
LineOrder merge_order(std::span<const KeyedLine> lines, std::span<const std::uint32_t> run_start,
                      std::size_t ranges = 0, std::vector<OrderSlice>* slices = nullptr,
                      const Threads& threads = {});

}  // namespace miv::quordell
