// Random inputs: the quick merge must give exactly the chain's order, equal keys included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"
#include "support/temp_dir.h"
#include "tools/quordell/merge.h"
#include "tools/quordell/quordell.h"
#include "tools/quordell/run_sort.h"
#include "tools/quordell/sort_key.h"

namespace miv::quordell {
namespace {

class LineMaker {
public:
    explicit LineMaker(unsigned seed) : rng_(seed) {
        // Few words, so that case-only duplicates are the rule; long words that agree on their
        // first bytes make the comparison look past any prefix.
        std::size_t words = pick(1, 40);
        std::string long_stem(pick(8, 300), 'q');
        for (std::size_t i = 0; i < words; ++i) {
            switch (pick(0, 6)) {
                case 0:
                    words_.push_back("");
                    break;
                case 1:
                    words_.push_back(std::string(pick(1, 3), ' '));
                    break;
                case 2:
                    words_.push_back(long_stem + letters(pick(0, 3)));
                    break;
                case 3:
                    words_.push_back(std::to_string(pick(0, 99)) + letters(pick(0, 2)));
                    break;
                case 4:
                    words_.push_back(letters(pick(1, 2)) + "\xe4[" + letters(1));
                    break;
                default:
                    words_.push_back(letters(pick(1, 4)));
                    break;
            }
        }
    }
    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(rng_);
    }
    // One of the words with each letter in a random case.
    std::string line() {
        std::string text = words_[pick(0, words_.size() - 1)];
        for (char& c : text) {
            if (c >= 'a' && c <= 'z' && pick(0, 1) == 1) c = static_cast<char>(c - 'a' + 'A');
        }
        return text;
    }

private:
    std::string letters(std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + pick(0, 3));
        return text;
    }
    std::mt19937 rng_;
    std::vector<std::string> words_;
};

std::vector<Lines> sorted_runs(const std::vector<std::string>& storage,
                               const std::vector<std::size_t>& run_sizes) {
    std::vector<Lines> runs;
    std::size_t next = 0;
    for (std::size_t size : run_sizes) {
        Lines run(storage.begin() + static_cast<std::ptrdiff_t>(next),
                  storage.begin() + static_cast<std::ptrdiff_t>(next + size));
        next += size;
        Lines sorted;
        for (std::size_t i : shell_sort_run(run).order) sorted.push_back(run[i]);
        runs.push_back(sorted);
    }
    return runs;
}

TEST(QuordellProperty, QuickMergeEqualsTheChainOnRandomRuns) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        LineMaker maker(seed);
        // Runs as the sorter cuts them (250 lines, the last shorter), or of any length.
        bool as_cut = seed % 2 == 0;
        std::size_t run_count = maker.pick(0, 40);
        std::vector<std::size_t> sizes;
        for (std::size_t k = 0; k < run_count; ++k) {
            bool last = k + 1 == run_count;
            sizes.push_back(as_cut && !last ? kRunLength : maker.pick(1, kRunLength));
        }
        std::vector<std::string> storage;
        for (std::size_t size : sizes) {
            for (std::size_t i = 0; i < size; ++i) storage.push_back(maker.line());
        }
        auto runs = sorted_runs(storage, sizes);
        Lines chain = merge_chain(runs);
        ASSERT_EQ(chain.size(), storage.size()) << "seed " << seed;
        ASSERT_EQ(merge_fast(runs), chain) << "seed " << seed;
    }
}

// Large files rank their keys in several ranges of keys at once: however many lines share a
// key, they must meet in one range, so the order is the chain's whatever the number of ranges.
// The same with every key once, as in most tables, where no turn has anything to decide.
TEST(QuordellProperty, QuickMergeInRangesOfKeysEqualsTheChain) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        LineMaker maker(seed);
        std::vector<std::string> storage(maker.pick(1, 30 * kRunLength));
        std::set<std::string> keys;
        for (std::size_t i = 0; i < storage.size(); ++i) {
            storage[i] = maker.line();
            if (seed % 2 == 0) {
                storage[i] += std::to_string(maker.pick(0, 3 * storage.size()));
                if (!keys.insert(text::upper(storage[i])).second)
                    storage[i] += "~" + std::to_string(i);
            }
        }
        std::vector<std::size_t> sizes;
        for (std::size_t done = 0; done < storage.size(); done += kRunLength) {
            sizes.push_back(std::min(kRunLength, storage.size() - done));
        }
        auto runs = sorted_runs(storage, sizes);
        const Lines chain = merge_chain(runs);
        std::vector<KeyedLine> keyed;
        std::vector<std::uint32_t> run_start;
        for (const Lines& run : runs) {
            run_start.push_back(static_cast<std::uint32_t>(keyed.size()));
            for (std::string_view line : run) keyed.push_back(keyed_line(line));
        }
        run_start.push_back(static_cast<std::uint32_t>(keyed.size()));
        for (std::size_t ranges : {2, 3, 16}) {
            Lines merged;
            for (std::uint32_t id : merge_order(keyed, run_start, ranges)) {
                merged.push_back(keyed[id].line);
            }
            ASSERT_EQ(merged, chain) << "seed " << seed << ", " << ranges << " ranges";
        }
    }
}

// Every small case: runs of one to three lines, where the turn and end-phase rules all meet
// (a side of one line, both last-but-one lines in one key, the exhausted side's last line among
// equal lines). Three spellings of one key make the order of equal keys visible.
TEST(QuordellProperty, QuickMergeEqualsTheChainOnEverySmallCase) {
    const Lines spellings = {"", "a", "A", "ab", "aB", "AB", "b"};
    std::vector<Lines> runs;
    std::vector<Lines> shorter = {{}};
    for (int length = 1; length <= 3; ++length) {
        std::vector<Lines> longer;
        for (const auto& run : shorter) {
            for (std::string_view line : spellings) {
                if (!run.empty() && compare_keys(run.back(), line) > 0) continue;
                longer.push_back(run);
                longer.back().push_back(line);
                runs.push_back(longer.back());
            }
        }
        shorter = longer;
    }
    for (const auto& a : runs) {
        for (const auto& b : runs) {
            ASSERT_EQ(merge_fast({a, b}), merge_two(a, b));
            if (a.size() > 2 || b.size() > 2) continue;
            for (const auto& c : runs) {
                if (c.size() > 2) continue;
                ASSERT_EQ(merge_fast({a, b, c}), merge_chain({a, b, c}));
            }
        }
    }
}

TEST(QuordellProperty, WithoutCaseOnlyDuplicatesBothGiveKeyOrder) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        LineMaker maker(seed);
        // Every key keeps the first spelling met, so equal keys are equal lines.
        std::map<std::string, std::string> spelling;
        std::vector<std::string> storage;
        std::size_t lines = maker.pick(0, 40 * kRunLength);
        for (std::size_t i = 0; i < lines; ++i) {
            std::string line = maker.line() + std::to_string(maker.pick(0, 300));
            storage.push_back(spelling.emplace(text::upper(line), line).first->second);
        }
        std::vector<std::size_t> sizes;
        for (std::size_t done = 0; done < storage.size(); done += kRunLength) {
            sizes.push_back(std::min(kRunLength, storage.size() - done));
        }
        auto runs = sorted_runs(storage, sizes);
        // Byte order of the upper-cased keys, by the library's own string comparison.
        std::vector<std::pair<std::string, std::string_view>> keyed;
        for (const auto& line : storage) keyed.emplace_back(text::upper(line), line);
        std::sort(keyed.begin(), keyed.end());
        Lines expected;
        for (const auto& entry : keyed) expected.push_back(entry.second);
        EXPECT_EQ(merge_chain(runs), expected) << "seed " << seed;
        EXPECT_EQ(merge_fast(runs), expected) << "seed " << seed;
    }
}

// The whole program, both merges, on files: same console, same bytes, no work file left.
TEST(QuordellProperty, ProgramGivesTheSameConsoleAndFileWithEitherMerge) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        LineMaker maker(seed);
        std::string input;
        std::size_t lines = maker.pick(0, 12 * kRunLength);
        for (std::size_t i = 0; i < lines; ++i) {
            input += maker.line();
            input += maker.pick(0, 3) == 0 ? "\n" : "\r\n";
        }
        std::string console[2];
        std::string sorted[2];
        for (int method = 0; method < 2; ++method) {
            TempDir dir;
            ASSERT_TRUE(dos::write_bytes("data.txt", input));
            std::istringstream keyboard;
            std::ostringstream out;
            EXPECT_EQ(run_quordell("data.txt", keyboard, out,
                                   method == 0 ? MergeMethod::chain : MergeMethod::fast),
                      0);
            console[method] = out.str();
            sorted[method] = dos::read_bytes("data.txt").value_or("(missing)");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1)
                << "seed " << seed;
        }
        EXPECT_EQ(console[0], console[1]) << "seed " << seed;
        EXPECT_EQ(sorted[0], sorted[1]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace miv::quordell
