#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"
#include "tools/quordell/merge.h"
#include "tools/quordell/run_sort.h"
#include "tools/quordell/sort_key.h"

namespace miv::quordell {
namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(QuordellKey, UpperCasesLettersAndComparesBytes) {
    struct Case {
        std::string a, b;
        int expected;
    };
    // [ (0x5b) comes after a because a counts as A (0x41); folding to lower case would turn that
    // round. 0xe4 and 0x81 need unsigned bytes. A followed by NUL is longer than a, so zero
    // padding must not make them equal. The last two pairs differ only from the 17th byte on,
    // beyond a head of 16.
    const std::vector<Case> cases = {
        {"abc", "ABC", 0},
        {"Metre", "mETRE", 0},
        {"", "a", -1},
        {"", " ", -1},
        {" ", "0", -1},
        {"9", "A", -1},
        {"ab", "abc", -1},
        {"Z", "a", 1},
        {"[", "a", 1},
        {"\xe4", "z", 1},
        {"\x81", "\x7f", 1},
        {std::string("A\0", 2), "a", 1},
        {"abcdefghijklmnop", "ABCDEFGHIJKLMNOPq", -1},
        {"abcdefghijklmnopr", "ABCDEFGHIJKLMNOPq", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compare_keys(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compare_keyed(keyed_line(c.a), keyed_line(c.b))), c.expected) << c.a;
        EXPECT_EQ(sign(compare_keys(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(QuordellKey, WordAtATimeComparisonAgreesWithByteByByte) {
    std::mt19937 rng(7);
    auto text = [&] {
        std::string s(std::uniform_int_distribution<std::size_t>(0, 40)(rng), '\0');
        // Mostly letters of either case around the same few, so many keys tie for long.
        for (char& c : s) {
            auto r = rng();
            c = r % 4 == 0 ? static_cast<char>(r >> 8) : "aAbB`{@["[r % 8];
        }
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string a = text();
        // Every third b starts with a, and every fifth is a in capitals and must tie, which random
        // texts would rarely produce.
        std::string b = i % 3 == 0 ? a + text() : text();
        if (i % 5 == 0) b = text::upper(a);
        int expected = sign(text::upper(a).compare(text::upper(b)));
        ASSERT_EQ(sign(compare_keys(a, b)), expected) << i;
        // The 16-byte head kept beside a line, NUL bytes and lengths around 16 included.
        ASSERT_EQ(sign(compare_keyed(keyed_line(a), keyed_line(b))), expected) << i;
    }
}

TEST(QuordellShellSort, OneDotPerGapStep) {
    // Gaps from the smallest 4 * 2^i - 1 not below n - 1, halved down to zero.
    const std::vector<std::pair<std::size_t, std::size_t>> cases = {
        {0, 2}, {1, 2}, {4, 2}, {5, 3}, {50, 6}, {64, 6}, {65, 7}, {250, 8}};
    for (auto [n, dots] : cases) {
        Lines lines(n, "x");
        EXPECT_EQ(shell_sort_run(lines).dots, dots) << n;
    }
}

TEST(QuordellShellSort, ExchangesEqualKeys) {
    // All keys equal: with gap 1 alone the order is reversed; gap 3 before it mixes it.
    EXPECT_EQ(shell_sort_run({"ab", "AB", "Ab"}).order, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(shell_sort_run({"aa", "aA", "Aa", "AA", "AA"}).order,
              (std::vector<std::size_t>{1, 0, 2, 4, 3}));
    EXPECT_EQ(shell_sort_run({"b", "a", "C", "A"}).order, (std::vector<std::size_t>{3, 1, 0, 2}));
}

// One sorter takes run after run, as a thread of the program does: runs with and without equal
// keys, in every succession, come out as the Shell sort leaves them, with its dots.
TEST(QuordellShellSort, TheRunSorterLeavesEveryRunAsTheShellSortDoes) {
    std::mt19937 rng(7);
    auto pick = [&](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(rng);
    };
    RunSorter sorter;
    for (int round = 0; round < 300; ++round) {
        const bool equal_keys = pick(0, 2) == 0;
        const std::size_t n = pick(0, kRunLength);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < n; ++i) {
            // A few letters in random case repeat keys, around 16 bytes too, and with a NUL byte
            // that only the length tells from the end of a shorter line; a number after them
            // makes each unique.
            std::string text;
            const std::size_t letters = pick(0, 3) == 0 ? pick(13, 17) : pick(0, 3);
            for (std::size_t c = letters; c > 0; --c) text += "aAbB"[pick(0, 3)];
            if (pick(0, 5) == 0) text += std::string(1, '\0');
            if (!equal_keys) text += " " + std::to_string(i) + std::string(pick(0, 20), 'x');
            texts.push_back(text);
        }
        const Lines lines(texts.begin(), texts.end());
        const RunOrder expected = shell_sort_run(lines);
        std::vector<KeyedLine> run;
        for (std::string_view line : lines) run.push_back(keyed_line(line));
        ASSERT_EQ(sorter.sort(run), expected.dots) << round;
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(run[i].line.data(), lines[expected.order[i]].data()) << round << ", " << i;
        }
    }
}

// Merge fixtures: each side sorted; the comment tells the rule that decides.
TEST(QuordellMerge, TurnAndEndPhaseRules) {
    struct Case {
        const char* rule;
        Lines a, b, expected;
    };
    // In the second case a is written first, then A from side b because kb is higher. Side b thus
    // has the turn when Kb meets kb, and writes both its k lines before side a's.
    const std::vector<Case> cases = {
        {"side a starts and keeps its turn on equal keys",
         {"ka", "KA", "zz"},
         {"Ka", "kA", "zzz"},
         {"ka", "KA", "Ka", "kA", "zz", "zzz"}},
        {"side b, writing when the key starts, keeps its turn",
         {"a", "kb", "KB", "z"},
         {"A", "Kb", "kB", "zz"},
         {"a", "A", "Kb", "kB", "kb", "KB", "z", "zz"}},
        {"a's last line goes after b's equal lines", {"p", "Q"}, {"q", "R"}, {"p", "q", "Q", "R"}},
        {"b's last line goes after a's equal lines",
         {"c", "d", "e"},
         {"C", "D"},
         {"c", "C", "d", "D", "e"}},
        {"a of one line is placed at once", {"mM"}, {"Mm", "mm", "n"}, {"Mm", "mm", "mM", "n"}},
        {"b of one line is placed at once", {"Mm", "mm", "n"}, {"mM"}, {"Mm", "mm", "mM", "n"}},
        {"a last line below all of b", {"a", "b"}, {"c", "d"}, {"a", "b", "c", "d"}},
        {"a last line above all of b", {"c", "d"}, {"a", "b"}, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(merge_two(c.a, c.b), c.expected) << c.rule;
        EXPECT_EQ(merge_fast({c.a, c.b}), c.expected) << c.rule;
    }
}

}  // namespace
}  // namespace miv::quordell
