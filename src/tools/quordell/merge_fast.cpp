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
#include <bit>
#include <cstdint>
#include <numeric>
#include <span>

#include "tools/quordell/merge.h"
#include "tools/quordell/parallel.h"
#include "tools/quordell/sort_key.h"

namespace miv::quordell {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// A line's key as the merge of the runs compares it: the heads of its key, its length up to 17,
// and its position, so that only keys alike in their first 16 bytes and longer than that send
// the merge to the line itself. Packed to 21 bytes: there is one for each line while the runs
// are merged.
#pragma pack(push, 1)
struct PackedKey {
    std::uint64_t head0 = 0;
    std::uint64_t head1 = 0;
    std::uint32_t id = 0;
    std::uint8_t size = 0;  // the line's length, 17 for any beyond 16
};
#pragma pack(pop)
static_assert(sizeof(PackedKey) == 21);

PackedKey packed_key(std::span<const KeyedLine> lines, std::uint32_t id) {
    const KeyedLine& keyed = lines[id];
    const auto size = static_cast<std::uint8_t>(std::min<std::size_t>(keyed.line.size(), 17));
    return {keyed.head0, keyed.head1, id, size};
}

// As compare_keyed on the lines the keys stand for.
int compare_packed(std::span<const KeyedLine> lines, const PackedKey& a, const PackedKey& b) {
    if (a.head0 != b.head0) return a.head0 < b.head0 ? -1 : 1;
    if (a.head1 != b.head1) return a.head1 < b.head1 ? -1 : 1;
    if (a.size <= 16 || b.size <= 16) return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    return compare_keys(lines[a.id].line.substr(16), lines[b.id].line.substr(16));
}

// Sorted sequences merged through a tree of losers, so each key costs one comparison per level,
// and the keys are met in order (equal keys in no particular order). next(s, key) gives the next
// key of sequence s, false when it has none left.
template <class Next, class Emit>
void merge_sequences(std::span<const KeyedLine> lines, std::size_t count, const Next& next,
                     const Emit& emit) {
    struct Node {
        PackedKey key;
        std::uint32_t seq = 0;
        bool done = true;  // the sequence has no key left; those past the last have none
    };
    std::size_t leaves = 1;
    while (leaves < count) leaves *= 2;
    auto before = [&](const Node& x, const Node& y) {
        if (x.done) return false;
        if (y.done) return true;
        return compare_packed(lines, x.key, y.key) < 0;
    };
    // loser[n] for the inner nodes 1 .. leaves - 1; loser[0] holds the winner.
    std::vector<Node> loser(leaves);
    {
        std::vector<Node> winner(2 * leaves);
        for (std::size_t s = 0; s < leaves; ++s) {
            Node& leaf = winner[leaves + s];
            leaf.seq = static_cast<std::uint32_t>(s);
            leaf.done = s >= count || !next(s, leaf.key);
        }
        for (std::size_t n = leaves - 1; n >= 1; --n) {
            const Node& x = winner[2 * n];
            const Node& y = winner[2 * n + 1];
            bool y_first = before(y, x);
            winner[n] = y_first ? y : x;
            loser[n] = y_first ? x : y;
        }
        loser[0] = winner[1];
    }
    for (Node w = loser[0]; !w.done;) {
        emit(w.key);
        w.done = !next(w.seq, w.key);
        for (std::size_t n = (leaves + w.seq) / 2; n >= 1; n /= 2) {
            if (before(loser[n], w)) std::swap(loser[n], w);
        }
    }
}

// Dense ranks of the keys of sorted runs: equal keys share a rank, a smaller key has a smaller
// rank. Groups of runs are merged on threads of their own, each into its keys in order, and then
// the groups' keys, read one after the other, into the ranks.
std::vector<std::uint32_t> key_ranks(std::span<const KeyedLine> lines,
                                     std::span<const std::uint32_t> run_start,
                                     std::uint32_t& rank_count) {
    const std::size_t runs = run_start.size() - 1;
    std::vector<std::uint32_t> rank(lines.size());
    rank_count = 0;
    PackedKey previous;
    auto rank_of = [&](const PackedKey& key) {
        if (rank_count == 0 || compare_packed(lines, previous, key) != 0) ++rank_count;
        rank[key.id] = rank_count - 1;
        previous = key;
    };
    // The runs from .. to, each read from its start.
    auto merge_runs = [&](std::size_t from, std::size_t to, const auto& emit) {
        std::vector<std::uint32_t> at(run_start.begin() + static_cast<std::ptrdiff_t>(from),
                                      run_start.begin() + static_cast<std::ptrdiff_t>(to));
        merge_sequences(
            lines, to - from,
            [&](std::size_t s, PackedKey& key) {
                if (at[s] == run_start[from + s + 1]) return false;
                key = packed_key(lines, at[s]++);
                return true;
            },
            emit);
    };
    const std::size_t groups = worker_count(runs, 256);
    if (groups <= 1) {
        merge_runs(0, runs, rank_of);
        return rank;
    }
    std::vector<std::vector<PackedKey>> merged(groups);
    parallel_slices(groups, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t g = begin; g < end; ++g) {
            const std::size_t from = runs * g / groups;
            const std::size_t to = runs * (g + 1) / groups;
            merged[g].reserve(run_start[to] - run_start[from]);
            merge_runs(from, to, [&](const PackedKey& key) { merged[g].push_back(key); });
        }
    });
    // The groups' keys cut into ranges by key, each merged on a thread of its own: range t holds,
    // from every group, the keys from splitter t - 1 (included) to splitter t, so that equal keys
    // always meet in one range. A first pass counts each range's distinct keys, which tells the
    // second where its ranks begin.
    auto less = [&](const PackedKey& a, const PackedKey& b) {
        return compare_packed(lines, a, b) < 0;
    };
    const std::size_t ranges = worker_count(lines.size(), 1 << 18);
    const auto& sample =
        *std::max_element(merged.begin(), merged.end(),
                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::vector<std::vector<std::size_t>> bounds(groups, std::vector<std::size_t>(ranges + 1));
    for (std::size_t g = 0; g < groups; ++g) {
        bounds[g][ranges] = merged[g].size();
        for (std::size_t t = 1; t < ranges; ++t) {
            const PackedKey& splitter = sample[t * sample.size() / ranges];
            bounds[g][t] = static_cast<std::size_t>(
                std::lower_bound(merged[g].begin(), merged[g].end(), splitter, less) -
                merged[g].begin());
        }
    }
    auto merge_range = [&](std::size_t t, const auto& emit) {
        std::vector<std::size_t> at(groups);
        for (std::size_t g = 0; g < groups; ++g) at[g] = bounds[g][t];
        merge_sequences(
            lines, groups,
            [&](std::size_t s, PackedKey& key) {
                if (at[s] == bounds[s][t + 1]) return false;
                key = merged[s][at[s]++];
                return true;
            },
            emit);
    };
    std::vector<std::uint32_t> first_rank(ranges + 1, 0);
    parallel_slices(ranges, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t) {
            std::uint32_t distinct = 0;
            PackedKey last;
            merge_range(t, [&](const PackedKey& key) {
                if (distinct == 0 || compare_packed(lines, last, key) != 0) ++distinct;
                last = key;
            });
            first_rank[t + 1] = distinct;
        }
    });
    for (std::size_t t = 0; t < ranges; ++t) first_rank[t + 1] += first_rank[t];
    rank_count = first_rank[ranges];
    parallel_slices(ranges, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t) {
            std::uint32_t next_rank = first_rank[t];
            PackedKey last;
            bool any = false;
            merge_range(t, [&](const PackedKey& key) {
                if (any && compare_packed(lines, last, key) != 0) ++next_rank;
                rank[key.id] = next_rank;
                last = key;
                any = true;
            });
        }
    });
    return rank;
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
            level[idx >> 6] |= std::uint64_t{1} << (idx & 63);
            idx >>= 6;
        }
    }
    bool contains(std::uint32_t r) const { return (levels_[0][r >> 6] >> (r & 63)) & 1; }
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
    explicit Merged(std::size_t lines, std::uint32_t ranks)
        : next(lines, kNone),
          prev(lines, kNone),
          head(ranks, kNone),
          tail(ranks, kNone),
          present(ranks) {}

    void link(std::uint32_t from, std::uint32_t to) {
        next[from] = to;
        prev[to] = from;
    }
    // Ids first..last (consecutive, already in order) before or after the group's lines.
    void add(std::uint32_t r, std::uint32_t first, std::uint32_t last, Side side_first) {
        for (std::uint32_t id = first; id < last; ++id) link(id, id + 1);
        if (head[r] == kNone) {
            head[r] = first;
            tail[r] = last;
            present.insert(r);
        } else if (side_first == Side::a) {
            link(tail[r], first);
            tail[r] = last;
        } else {
            link(last, head[r]);
            head[r] = first;
        }
    }
    void move_to_end(std::uint32_t r, std::uint32_t id) {
        if (tail[r] == id) return;
        std::uint32_t after = next[id];
        if (prev[id] == kNone) {
            head[r] = after;
        } else {
            next[prev[id]] = after;
        }
        prev[after] = prev[id];
        link(tail[r], id);
        next[id] = kNone;
        tail[r] = id;
    }

    std::vector<std::uint32_t> next, prev, head, tail;
    RankSet present;
};

struct RunGroup {
    std::uint32_t rank, first, last;  // the run's lines of one key: ids first..last
    bool shared;                      // the lines merged so far hold the key too
    Side first_side;
};

}  // namespace

std::vector<std::uint32_t> merge_order(std::span<const KeyedLine> lines,
                                       std::span<const std::uint32_t> run_start) {
    if (lines.empty()) return {};
    std::uint32_t rank_count = 0;
    const std::vector<std::uint32_t> rank = key_ranks(lines, run_start, rank_count);
    Merged merged(lines.size(), rank_count);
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
        const std::uint32_t a_last = merged.tail[top];
        const std::uint32_t b_last = end - 1;
        Side exhausted;
        if (merged_lines == 1) {
            exhausted = Side::a;
        } else if (run_lines == 1) {
            exhausted = Side::b;
        } else {
            std::uint32_t a_rank =
                merged.head[top] != merged.tail[top] ? top : merged.present.below(top);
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

    std::vector<std::uint32_t> order;
    order.reserve(lines.size());
    for (std::uint32_t r = 0; r < rank_count; ++r) {
        for (std::uint32_t id = merged.head[r]; id != kNone; id = merged.next[id]) {
            order.push_back(id);
        }
    }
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
