#include "tools/quordell/run_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

namespace {

// The Shell sort of a run of lines of at most 15 bytes, each as one number that orders like its
// key: the 16 bytes of its head, the last (past the line's end, so zero) taking the line's
// length, which decides between a line and its beginning. The sort moves one-byte numbers of
// the lines, which are put in place once at the end; the order is the Shell sort's on the lines.
std::size_t shell_sort_short_lines(std::span<KeyedLine> run) {
    static_assert(kRunLength <= 256);
    __extension__ typedef unsigned __int128 Packed;
    const std::size_t n = run.size();
    std::array<KeyedLine, kRunLength> as_read;
    std::array<Packed, kRunLength> key;
    std::array<std::uint8_t, kRunLength> number;
    for (std::size_t i = 0; i < n; ++i) {
        as_read[i] = run[i];
        key[i] = (Packed{run[i].head0} << 64) | (run[i].head1 | run[i].line.size());
        number[i] = static_cast<std::uint8_t>(i);
    }
    const std::size_t dots = shell_sort(
        std::span(number.data(), n),
        [&](std::uint8_t a, std::uint8_t b) { return (key[a] > key[b]) - (key[a] < key[b]); });
    for (std::size_t i = 0; i < n; ++i) run[i] = as_read[number[i]];
    return dots;
}

// The Shell sort of a run, on its lines' numbers where every line is short enough.
std::size_t shell_sort_lines(std::span<KeyedLine> run) {
    const bool short_lines =
        run.size() <= kRunLength &&
        std::all_of(run.begin(), run.end(), [](const KeyedLine& l) { return l.line.size() <= 15; });
    return short_lines ? shell_sort_short_lines(run) : shell_sort(run, compare_keyed);
}

}  // namespace

// Where no two keys of a run are equal, every sort leaves its lines in the one order of their
// keys, the Shell sort's included: a quicker sort does it, and the Shell sort is left for runs
// that turn out to hold equal keys, whose places only its exchanges decide. A run of many equal
// keys makes the next runs go to the Shell sort at once.
std::size_t RunSorter::sort(std::span<KeyedLine> run) {
    const std::size_t n = run.size();
    if (equal_keys_seen_ || n > kRunLength) {
        equal_keys_seen_ = false;
        const std::size_t dots = shell_sort_lines(run);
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
            return shell_sort_lines(run);
        }
    }
    return shell_sort_dots(n);
}

}  // namespace miv::quordell
