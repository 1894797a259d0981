#include "formats/letter_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace miv {
namespace {

// A table by the letters of its records, "AABCC" for two A's, a B and two C's; "?" is a record
// that cannot be read.
LetterAt letters_of(const std::string& table, std::vector<long>& read) {
    return [&table, &read](long n) -> std::optional<int> {
        read.push_back(n);
        if (n < 1 || n > static_cast<long>(table.size())) return std::nullopt;
        const char c = table[static_cast<std::size_t>(n - 1)];
        if (c == '?') return std::nullopt;
        return c - '@';
    };
}

TEST(FindGroupStart, WalksBackOrForwardToTheFirstRecordOfTheLetter) {
    const struct {
        const char* table;
        long from;
        char wanted;
        long record;
        bool found;
    } cases[] = {
        {"AABBBC", 3, 'B', 3, true},  // the entry is right
        {"AABBBC", 5, 'B', 3, true},  // inside the group: back to its start
        {"AABBBC", 6, 'B', 3, true},  // in a later group: back through the letter
        {"AABBBC", 1, 'B', 3, true},  // in an earlier group: forward to the letter
        {"AACCC", 4, 'B', 3, false},  // no B: the walk stops where C starts
        {"AACCC", 1, 'B', 3, false},  // forward, no B either
        {"BBB", 3, 'B', 1, true},     // the walk back ends at record 1
        {"CCC", 1, 'B', 1, false},    // nothing before record 1
        {"AAB", 1, 'C', 4, false},    // forward past the end
        {"A?BB", 4, 'B', 3, true},    // an unreadable record ends the walk back
        {"AA?BB", 1, 'B', 3, false},  // and the walk forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " from " + std::to_string(c.from) + " for " + c.wanted);
        std::vector<long> read;
        const std::string table = c.table;
        const auto start = find_group_start(c.from, c.wanted - '@', letters_of(table, read));
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(start->record, c.record);
        EXPECT_EQ(start->found, c.found);
    }
}

TEST(FindGroupStart, NothingToWalkFromAnUnreadableRecord) {
    for (long from : {0L, 3L, 9L}) {
        std::vector<long> read;
        const std::string table = "AB?";
        EXPECT_FALSE(find_group_start(from, 2, letters_of(table, read))) << from;
        EXPECT_EQ(read, std::vector<long>{from}) << "nothing else is read";
    }
}

}  // namespace
}  // namespace miv
