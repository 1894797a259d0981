// The chain of pairwise merges, computed without copying the growing file once per run.
//
// Every merge keeps the order of each side's lines and writes keys in ascending order, so the
// result is one list of lines per distinct key; a merge only decides, per key that both sides
// hold, whose lines go first, and at most one line moves in the end phase:
// - the side that wrote the line just before a key group writes its lines of that key first
//   (side a when nothing came before);
// - the side that runs out first (the one whose last-but-one line is written first) hands its
//   last line to the other side, which puts it after its own lines of that key: in the result
//   that line moves to the end of its key group.
// Runs hold at most a few hundred lines, so each merge looks at the run's key groups only and
// asks the lines merged so far just "which keys are present, and which is the nearest below".

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <span>

#include "tools/quordell/merge.h"
#include "tools/quordell/parallel.h"
#include "tools/quordell/sort_key.h"
namespace miv::quordell {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// A line's key as the ranking compares it: the heads of its key, its length up to 17, and its
// position, so that only keys alike in their first 16 bytes and longer than that send the
// comparison to the line itself.
struct RankItem {
    std::uint64_t head0 = 0;
    std::uint64_t head1 = 0;
    std::uint32_t id = 0;
    std::uint32_t size = 0;  // the line's length, 17 for any beyond 16
};

RankItem rank_item(std::span<const KeyedLine> lines, std::uint32_t id) {
    const KeyedLine& keyed = lines[id];
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(keyed.line.size(), 17));
    return {keyed.head0, keyed.head1, id, size};
}

// Whether a's line is below b's, for two lines alike in their first 16 bytes and longer.
[[gnu::noinline]] bool tail_before(std::span<const KeyedLine> lines, const RankItem& a,
                                   const RankItem& b) {
    return compare_keys(lines[a.id].line.substr(16), lines[b.id].line.substr(16)) < 0;
}

// As compare_keyed on the lines the items stand for, below or not; free of branches but where
// two keys agree in their first 16 bytes and go on, so that sorting costs few mispredictions.
[[gnu::always_inline]] inline bool item_before(std::span<const KeyedLine> lines, const RankItem& a,
                                               const RankItem& b) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide x = (Wide{a.head0} << 64) | a.head1;
    const Wide y = (Wide{b.head0} << 64) | b.head1;
    if ((x == y) & (a.size == 17) & (b.size == 17)) [[unlikely]]
        return tail_before(lines, a, b);
    return (x < y) | ((x == y) & (a.size < b.size));
}

// Byte `depth` (0 to 15) of an item's key head, in the order the heads compare.
inline unsigned head_byte(const RankItem& item, unsigned depth) {
    const std::uint64_t word = depth < 8 ? item.head0 : item.head1;
    return static_cast<unsigned>(word >> (56 - 8 * (depth % 8))) & 0xFFu;
}

// Items into the order of their keys, by the bytes of their heads from `depth` on: a bucket a
// byte, from the first byte in which they differ, down to a few items, which are put in order
// by comparison; items whose heads are alike all through are ordered by comparison too (their
// lengths, and past 16 bytes their lines). spare has room for as many items.
void sort_items(std::span<const KeyedLine> lines, RankItem* items, RankItem* spare, std::size_t n,
                unsigned depth) {
    auto by_comparison = [&](RankItem* from, std::size_t count) {
        std::sort(from, from + count,
                  [&](const RankItem& a, const RankItem& b) { return item_before(lines, a, b); });
    };
    constexpr std::size_t kFew = 32;
    if (n <= kFew) {
        by_comparison(items, n);
        return;
    }
    // The bytes all items share are passed over at once: a key that many lines repeat would
    // otherwise be counted again for each byte of its head.
    if (depth < 16) {
        std::uint64_t differ0 = 0;
        std::uint64_t differ1 = 0;
        for (std::size_t i = 1; i < n; ++i) {
            differ0 |= items[i].head0 ^ items[0].head0;
            differ1 |= items[i].head1 ^ items[0].head1;
        }
        const unsigned alike = differ0 != 0   ? std::countl_zero(differ0) / 8
                               : differ1 != 0 ? 8 + std::countl_zero(differ1) / 8
                                              : 16;
        depth = std::max(depth, alike);
    }
    if (depth == 16) {
        // Heads alike all through: the keys differ by their lengths, and only those past 16
        // bytes by their lines. Items of one length up to 16 are one key, in no order to keep.
        std::size_t count[18] = {};
        for (std::size_t i = 0; i < n; ++i) ++count[items[i].size];
        std::size_t next[18];
        std::size_t at = 0;
        for (unsigned v = 0; v < 18; ++v) {
            next[v] = at;
            at += count[v];
        }
        const std::size_t long_from = next[17];
        for (std::size_t i = 0; i < n; ++i) spare[next[items[i].size]++] = items[i];
        std::copy(spare, spare + n, items);
        by_comparison(items + long_from, n - long_from);
        return;
    }
    std::size_t count[256] = {};
    for (std::size_t i = 0; i < n; ++i) ++count[head_byte(items[i], depth)];
    std::size_t start[256];
    std::size_t at = 0;
    for (unsigned v = 0; v < 256; ++v) {
        start[v] = at;
        at += count[v];
    }
    std::size_t next[256];
    std::copy(start, start + 256, next);
    for (std::size_t i = 0; i < n; ++i) spare[next[head_byte(items[i], depth)]++] = items[i];
    std::copy(spare, spare + n, items);
    for (unsigned v = 0; v < 256; ++v) {
        if (count[v] > 1)
            sort_items(lines, items + start[v], spare + start[v], count[v], depth + 1);
    }
}

// Dense ranks of the keys of sorted runs: equal keys share a rank, a smaller key has a smaller
// rank. The keys are cut into ranges by splitters taken from a sample, so that equal keys always
// fall in one range; each range's keys are gathered from every run and sorted on a thread of
// its own (a run gives a range a line or two, so there is little order to merge), their ranks
// counted from zero, and then moved up by the keys of the ranges below.
struct KeyRanks {
    std::unique_ptr<std::uint32_t[]> of_line;  // the rank of each line
    std::uint32_t count = 0;                   // the ranks given
    // Range t holds the ranks from first_rank[t] and the lines, in the order of their keys, from
    // first_line[t]; both end at entry t + 1.
    std::vector<std::uint32_t> first_rank, first_line;
    std::vector<std::size_t> text_before;  // the bytes of the lines of the ranges before
};

KeyRanks key_ranks(const Threads& threads, std::span<const KeyedLine> lines,
                   std::span<const std::uint32_t> run_start, std::size_t workers,
                   std::size_t ranges) {
    const std::size_t runs = run_start.size() - 1;
    auto less = [](const KeyedLine& a, const KeyedLine& b) { return compare_keyed(a, b) < 0; };
    std::vector<KeyedLine> splitters;
    if (ranges > 1) {
        std::vector<KeyedLine> sample;
        const std::size_t samples = ranges * 32;
        for (std::size_t i = 0; i < samples; ++i)
            sample.push_back(lines[i * lines.size() / samples]);
        std::sort(sample.begin(), sample.end(), less);
        for (std::size_t t = 1; t < ranges; ++t) splitters.push_back(sample[t * samples / ranges]);
    }
    // Range t of run k: from bound[t * runs + k] to bound[(t + 1) * runs + k], so that a range
    // is gathered from every run reading two rows in order.
    std::vector<std::uint32_t, Unfilled<std::uint32_t>> bound((ranges + 1) * runs);
    parallel_slices(threads, runs, 256, [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            std::uint32_t* at = &bound[k];
            std::size_t t = 0;
            at[runs * t++] = run_start[k];
            for (std::uint32_t id = run_start[k]; id < run_start[k + 1]; ++id) {
                while (t < ranges && !less(lines[id], splitters[t - 1])) at[runs * t++] = id;
            }
            while (t <= ranges) at[runs * t++] = run_start[k + 1];
        }
    });
    KeyRanks ranks{
        large_table<std::uint32_t>(lines.size()), 0, std::vector<std::uint32_t>(ranges + 1, 0),
        std::vector<std::uint32_t>(ranges + 1, 0), std::vector<std::size_t>(ranges + 1, 0)};
    std::uint32_t* rank = ranks.of_line.get();
    std::vector<std::uint32_t>& first_rank = ranks.first_rank;
    struct Buffers {
        std::vector<RankItem> items, spare;
    };
    std::vector<Buffers> buffers(workers);
    parallel_tasks(threads, ranges, workers, [&](std::size_t worker, std::size_t t) {
        Buffers& own = buffers[worker];
        own.items.clear();
        std::size_t text = 0;
        for (std::size_t k = 0; k < runs; ++k) {
            if (k + 8 < runs) __builtin_prefetch(&lines[bound[t * runs + k + 8]]);
            const std::uint32_t from = bound[t * runs + k];
            const std::uint32_t to = bound[(t + 1) * runs + k];
            for (std::uint32_t id = from; id < to; ++id) {
                own.items.push_back(rank_item(lines, id));
                text += lines[id].line.size();
            }
        }
        own.spare.resize(own.items.size());
        sort_items(lines, own.items.data(), own.spare.data(), own.items.size(), 0);
        const std::vector<RankItem>& merged = own.items;
        std::uint32_t distinct = 0;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            // In order, a key differs from the one before it only by being above it.
            if (i == 0 || item_before(lines, merged[i - 1], merged[i])) ++distinct;
            rank[merged[i].id] = distinct - 1;
        }
        first_rank[t + 1] = distinct;
        ranks.first_line[t + 1] = static_cast<std::uint32_t>(merged.size());
        ranks.text_before[t + 1] = text;
    });
    buffers.clear();
    for (std::size_t t = 0; t < ranges; ++t) {
        first_rank[t + 1] += first_rank[t];
        ranks.first_line[t + 1] += ranks.first_line[t];
        ranks.text_before[t + 1] += ranks.text_before[t];
    }
    ranks.count = first_rank[ranges];
    if (ranges > 1) {
        parallel_tasks(threads, ranges - 1, workers, [&](std::size_t, std::size_t t) {
            const std::uint32_t* from = &bound[(t + 1) * runs];
            const std::uint32_t* to = &bound[(t + 2) * runs];
            for (std::size_t k = 0; k < runs; ++k) {
                for (std::uint32_t id = from[k]; id < to[k]; ++id) rank[id] += first_rank[t + 1];
            }
        });
    }
    return ranks;
}

// A set of ranks with the nearest member below a rank, in a few word steps (64-way levels).
class RankSet {
public:
    explicit RankSet(std::uint32_t size) {
        std::size_t words = (std::size_t{size} + 63) / 64;
        for (;;) {
            levels_.emplace_back(std::max<std::size_t>(words, 1), 0);
            if (words <= 1) break;
            words = (words + 63) / 64;
        }
    }
    void insert(std::uint32_t r) {
        std::uint64_t idx = r;
        for (auto& level : levels_) {
            std::uint64_t& word = level[idx >> 6];
            const bool was_empty = word == 0;
            word |= std::uint64_t{1} << (idx & 63);
            // A word that held a member already has its bit in the level above.
            if (!was_empty) return;
            idx >>= 6;
        }
    }
    bool contains(std::uint32_t r) const { return (levels_[0][r >> 6] >> (r & 63)) & 1; }
    void ask_ahead(std::uint32_t r) const { __builtin_prefetch(&levels_[0][r >> 6]); }
    // The largest member below r, or kNone.
    std::uint32_t below(std::uint32_t r) const {
        std::uint64_t idx = r;
        std::size_t l = 0;
        for (;; ++l) {
            if (l == levels_.size()) return kNone;
            std::uint64_t bits = levels_[l][idx >> 6] & ((std::uint64_t{1} << (idx & 63)) - 1);
            if (bits != 0) {
                idx = (idx & ~std::uint64_t{63}) + 63 - std::countl_zero(bits);
                break;
            }
            if ((idx >> 6) == 0) return kNone;
            idx >>= 6;
        }
        while (l > 0) {
            --l;
            idx = idx * 64 + 63 - std::countl_zero(levels_[l][idx]);
        }
        return static_cast<std::uint32_t>(idx);
    }

private:
    std::vector<std::vector<std::uint64_t>> levels_;
};

enum class Side : std::uint8_t { a, b };
Side other(Side side) {
    return side == Side::a ? Side::b : Side::a;
}

// The lines merged so far: one linked list of line ids per key rank.
struct Merged {
    struct Ends {
        std::uint32_t head, tail;
        std::uint32_t size;  // the lines of the list
    };
    explicit Merged(const Threads& threads, std::size_t lines, std::uint32_t ranks)
        : next(large_table<std::uint32_t>(lines)),
          prev(large_table<std::uint32_t>(lines)),
          ends(large_table<Ends>(ranks)),
          present(ranks) {
        // Their pages are touched by a few threads at once, not one by one as the runs come.
        parallel_fill(threads, std::span(next.get(), lines), kNone);
        parallel_fill(threads, std::span(prev.get(), lines), kNone);
        parallel_fill(threads, std::span(ends.get(), ranks), Ends{kNone, kNone, 0});
    }

    void link(std::uint32_t from, std::uint32_t to) {
        next[from] = to;
        prev[to] = from;
    }
    // Ids first..last (consecutive, already in order) before or after the group's lines.
    void add(std::uint32_t r, std::uint32_t first, std::uint32_t last, Side side_first) {
        for (std::uint32_t id = first; id < last; ++id) link(id, id + 1);
        Ends& group = ends[r];
        group.size += last - first + 1;
        if (!present.contains(r)) {
            group.head = first;
            group.tail = last;
            prev[first] = kNone;
            next[last] = kNone;
            present.insert(r);
        } else if (side_first == Side::a) {
            link(group.tail, first);
            next[last] = kNone;
            group.tail = last;
        } else {
            link(last, group.head);
            prev[first] = kNone;
            group.head = first;
        }
    }
    void move_to_end(std::uint32_t r, std::uint32_t id) {
        Ends& group = ends[r];
        if (group.tail == id) return;
        std::uint32_t after = next[id];
        if (prev[id] == kNone) {
            group.head = after;
        } else {
            next[prev[id]] = after;
        }
        prev[after] = prev[id];
        link(group.tail, id);
        next[id] = kNone;
        group.tail = id;
    }
    // Asks memory, as line id is met, for what adding it will touch, and for the membership of
    // a line further on.
    void ask_ahead(const std::uint32_t* rank, std::uint32_t id, std::size_t lines) const {
        __builtin_prefetch(&ends[rank[id]]);
        if (id + 64 < lines) present.ask_ahead(rank[id + 64]);
    }

    std::unique_ptr<std::uint32_t[]> next, prev;
    std::unique_ptr<Ends[]> ends;
    RankSet present;
};

struct RunGroup {
    std::uint32_t rank, first, last;  // the run's lines of one key: ids first..last
    bool shared;                      // the lines merged so far hold the key too
    Side first_side;
};

}  // namespace

LineOrder merge_order(std::span<const KeyedLine> lines, std::span<const std::uint32_t> run_start,
                      std::size_t ranges, std::vector<OrderSlice>* slices, const Threads& threads) {
    if (lines.empty()) return {};
    // Enough ranges that each worker's buffers stay small beside the lines.
    const std::size_t workers = worker_count(lines.size(), 1 << 14);
    if (ranges == 0) ranges = 32 * workers;
    KeyRanks ranks = key_ranks(threads, lines, run_start, workers, ranges);
    const std::uint32_t* rank = ranks.of_line.get();
    auto give_slices = [&] {
        if (!slices) return;
        slices->clear();
        for (std::size_t t = 0; t <= ranges; ++t) {
            slices->push_back({ranks.first_line[t], ranks.text_before[t]});
        }
    };
    // No key twice: no turn or end phase has anything to decide, and each line's rank is its
    // place.
    if (ranks.count == lines.size()) {
        LineOrder order(lines.size());
        parallel_slices(threads, lines.size(), 1 << 16, [&](std::size_t begin, std::size_t end) {
            for (std::size_t id = begin; id < end; ++id) {
                order[rank[id]] = static_cast<std::uint32_t>(id);
            }
        });
        give_slices();
        return order;
    }
    Merged merged(threads, lines.size(), ranks.count);
    std::vector<RunGroup> groups;

    std::size_t merged_lines = 0;
    std::uint32_t top = 0;  // highest rank merged so far: the group of the last line
    for (std::size_t k = 0; k + 1 < run_start.size(); ++k) {
        const std::uint32_t begin = run_start[k];
        const std::uint32_t end = run_start[k + 1];
        if (begin == end) continue;

        groups.clear();
        bool have_previous = false;
        Side previous_last = Side::a;
        for (std::uint32_t id = begin; id < end;) {
            merged.ask_ahead(rank, id, lines.size());
            std::uint32_t last = id;
            while (last + 1 < end && rank[last + 1] == rank[id]) ++last;
            RunGroup group{rank[id], id, last, merged.present.contains(rank[id]), Side::b};
            if (group.shared) {
                // The writer of the line just before this key goes first: side a, unless that
                // line has the run's previous key, whose last writer then keeps the turn.
                Side turn = Side::a;
                if (have_previous) {
                    std::uint32_t below = merged.present.below(group.rank);
                    if (below == kNone || below <= groups.back().rank) turn = previous_last;
                }
                group.first_side = turn;
                previous_last = other(turn);
            } else {
                previous_last = Side::b;
            }
            have_previous = true;
            groups.push_back(group);
            id = last + 1;
        }

        if (merged_lines == 0) {
            for (const auto& group : groups)
                merged.add(group.rank, group.first, group.last, Side::a);
            merged_lines = end - begin;
            top = groups.back().rank;
            continue;
        }

        // Which side runs out first: the one whose last-but-one line is written first.
        const std::size_t run_lines = end - begin;
        const std::uint32_t a_last = merged.ends[top].tail;
        const std::uint32_t b_last = end - 1;
        Side exhausted;
        if (merged_lines == 1) {
            exhausted = Side::a;
        } else if (run_lines == 1) {
            exhausted = Side::b;
        } else {
            std::uint32_t a_rank =
                merged.ends[top].head != merged.ends[top].tail ? top : merged.present.below(top);
            std::uint32_t b_rank = rank[end - 2];
            if (a_rank != b_rank) {
                exhausted = a_rank < b_rank ? Side::a : Side::b;
            } else {
                auto group = std::find_if(groups.rbegin(), groups.rend(),
                                          [&](const RunGroup& g) { return g.rank == b_rank; });
                exhausted = group->first_side;
            }
        }

        for (const auto& group : groups) {
            merged.add(group.rank, group.first, group.last, group.first_side);
        }
        if (exhausted == Side::a) {
            merged.move_to_end(top, a_last);
        } else {
            merged.move_to_end(rank[b_last], b_last);
        }
        merged_lines += run_lines;
        top = std::max(top, groups.back().rank);
    }

    // Only the lists are read out: the back links and the lines' ranks give their room to the
    // order, which would otherwise be the run's largest moment of memory.
    merged.prev.reset();
    ranks.of_line.reset();
    // Each range of keys read out on a thread of its own, into its place in the order.
    LineOrder order(lines.size());
    // A list is walked link by link, each a wait on memory: a range's lists are walked several
    // at once, so that their waits overlap, each into its own place.
    parallel_tasks(threads, ranges, workers, [&](std::size_t, std::size_t t) {
        struct Walk {
            std::uint32_t id, at;
        };
        constexpr std::size_t kAtOnce = 16;
        std::array<Walk, kAtOnce> walks;
        std::size_t walking = 0;
        std::uint32_t at = ranks.first_line[t];
        std::uint32_t r = ranks.first_rank[t];
        const std::uint32_t r_end = ranks.first_rank[t + 1];
        auto start = [&](Walk& walk) {
            for (; r < r_end; ++r) {
                const Merged::Ends& group = merged.ends[r];
                walk = {group.head, at};
                at += group.size;
                if (group.head != kNone) {
                    ++r;
                    return true;
                }
            }
            return false;
        };
        while (walking < kAtOnce && start(walks[walking])) ++walking;
        while (walking > 0) {
            for (std::size_t w = 0; w < walking;) {
                Walk& walk = walks[w];
                order[walk.at++] = walk.id;
                walk.id = merged.next[walk.id];
                if (walk.id != kNone || start(walk)) {
                    ++w;
                } else {
                    walk = walks[--walking];
                }
            }
        }
    });
    give_slices();
    return order;
}

Lines merge_fast(std::vector<Lines> runs) {
    std::size_t total = 0;
    for (const auto& run : runs) total += run.size();
    // Line ids are 32 bits; billions of lines are left to the chain.
    if (total >= kNone) return merge_chain(runs);
    std::vector<KeyedLine> all;
    all.reserve(total);
    std::vector<std::uint32_t> run_start;
    for (auto& run : runs) {
        run_start.push_back(static_cast<std::uint32_t>(all.size()));
        for (std::string_view line : run) all.push_back(keyed_line(line));
        Lines().swap(run);
    }
    run_start.push_back(static_cast<std::uint32_t>(all.size()));
    Lines out;
    out.reserve(all.size());
    for (std::uint32_t id : merge_order(all, run_start)) out.push_back(all[id].line);
    return out;
}

}  // namespace miv::quordell
