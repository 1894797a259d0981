#include "tools/quordell/merge.h"
#include "tools/quordell/sort_key.h"

namespace miv::quordell {

namespace {

// The exhausted side's last line written among the other side's lines from `from` on: just
// before the first whose key is strictly greater, or after all of them.
void write_end_phase(Lines& out, std::string_view last, const Lines& other, std::size_t from) {
    bool written = false;
    for (std::size_t i = from; i < other.size(); ++i) {
        if (!written && compare_keys(other[i], last) > 0) {
            out.push_back(last);
            written = true;
        }
        out.push_back(other[i]);
    }
    if (!written) out.push_back(last);
}

}  // namespace

Lines merge_two(const Lines& a, const Lines& b) {
    // Run and merge files always hold lines; an empty side simply leaves the other.
    if (a.empty()) return b;
    if (b.empty()) return a;
    Lines out;
    out.reserve(a.size() + b.size());
    // Pending lines a[ia] and b[ib]; a side is exhausted once its pending line is its last.
    std::size_t ia = 0;
    std::size_t ib = 0;
    if (a.size() == 1) {
        write_end_phase(out, a[0], b, 0);
        return out;
    }
    if (b.size() == 1) {
        write_end_phase(out, b[0], a, 0);
        return out;
    }
    for (;;) {
        while (compare_keys(a[ia], b[ib]) <= 0) {
            out.push_back(a[ia]);
            if (++ia == a.size() - 1) {
                write_end_phase(out, a[ia], b, ib);
                return out;
            }
        }
        while (compare_keys(b[ib], a[ia]) <= 0) {
            out.push_back(b[ib]);
            if (++ib == b.size() - 1) {
                write_end_phase(out, b[ib], a, ia);
                return out;
            }
        }
    }
}

Lines merge_chain(const std::vector<Lines>& runs) {
    if (runs.empty()) return {};
    Lines merged = runs.front();
    for (std::size_t k = 1; k < runs.size(); ++k) merged = merge_two(merged, runs[k]);
    return merged;
}

}  // namespace miv::quordell
