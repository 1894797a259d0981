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

// Sorted sequences of lines merged through a tree of losers, so each line costs one comparison
// per level, and the lines are met in key order (equal keys in no particular order). Each node
// keeps its sequence's next line with its key's head, so a comparison rarely leaves the tree. A
// sequence is a run of consecutive positions, or a list of them.
struct Sequence {
    const std::uint32_t* ids = nullptr;  // nothing: the positions pos .. end themselves
    std::uint32_t pos = 0;
    std::uint32_t end = 0;
    std::uint32_t id() const { return ids ? ids[pos] : pos; }
};

template <class Emit>
void merge_sequences(std::span<const KeyedLine> lines, std::vector<Sequence> sequences,
                     const Emit& emit) {
    struct Node {
        KeyedLine key;  // the sequence's next line
        std::uint32_t seq = 0;
        bool done = true;  // the sequence has no line left; those past the last have none
    };
    const std::size_t count = sequences.size();
    std::size_t leaves = 1;
    while (leaves < count) leaves *= 2;
    auto first = [&](std::size_t s) {
        Node node;
        node.seq = static_cast<std::uint32_t>(s);
        node.done = s >= count || sequences[s].pos == sequences[s].end;
        if (!node.done) node.key = lines[sequences[s].id()];
        return node;
    };
    auto before = [](const Node& x, const Node& y) {
        if (x.done) return false;
        if (y.done) return true;
        return compare_keyed(x.key, y.key) < 0;
    };
    // loser[n] for the inner nodes 1 .. leaves - 1; loser[0] holds the winner.
    std::vector<Node> loser(leaves);
    {
        std::vector<Node> winner(2 * leaves);
        for (std::size_t s = 0; s < leaves; ++s) winner[leaves + s] = first(s);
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
        Sequence& seq = sequences[w.seq];
        emit(seq.id(), w.key);
        if (++seq.pos == seq.end) {
            w.done = true;
        } else {
            w.key = lines[seq.id()];
        }
        for (std::size_t n = (leaves + w.seq) / 2; n >= 1; n /= 2) {
            if (before(loser[n], w)) std::swap(loser[n], w);
        }
    }
}

// Dense ranks of the keys of sorted runs: equal keys share a rank, a smaller key has a smaller
// rank. Groups of runs are merged on threads of their own, then the groups' orders into one.
std::vector<std::uint32_t> key_ranks(std::span<const KeyedLine> lines,
                                     std::span<const std::uint32_t> run_start,
                                     std::uint32_t& rank_count) {
    const std::size_t runs = run_start.size() - 1;
    auto runs_of = [&](std::size_t from, std::size_t to) {
        std::vector<Sequence> sequences;
        for (std::size_t r = from; r < to; ++r)
            sequences.push_back({nullptr, run_start[r], run_start[r + 1]});
        return sequences;
    };
    std::vector<std::uint32_t> rank(lines.size());
    rank_count = 0;
    KeyedLine previous;
    auto rank_of = [&](std::uint32_t id, const KeyedLine& key) {
        if (rank_count == 0 || compare_keyed(previous, key) != 0) ++rank_count;
        rank[id] = rank_count - 1;
        previous = key;
    };
    const std::size_t groups = worker_count(runs, 256);
    if (groups <= 1) {
        merge_sequences(lines, runs_of(0, runs), rank_of);
        return rank;
    }
    std::vector<std::vector<std::uint32_t>> merged(groups);
    parallel_slices(groups, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t g = begin; g < end; ++g) {
            const std::size_t from = runs * g / groups;
            const std::size_t to = runs * (g + 1) / groups;
            merged[g].reserve(run_start[to] - run_start[from]);
            merge_sequences(lines, runs_of(from, to),
                            [&](std::uint32_t id, const KeyedLine&) { merged[g].push_back(id); });
        }
    });
    std::vector<Sequence> sequences;
    for (const auto& ids : merged) {
        sequences.push_back({ids.data(), 0, static_cast<std::uint32_t>(ids.size())});
    }
    merge_sequences(lines, std::move(sequences), rank_of);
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
