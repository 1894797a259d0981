/*
 * Compares the line reader that works through a file in blocks with split_text_lines, which has
 * the whole text in memory. Each sample is written to a file, read back line by line and must give
 * the same list.
 */
#include "platform/files/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv::dos {
namespace {

std::vector<std::string> read_all(const std::string& bytes) {
    EXPECT_TRUE(write_bytes("t.txt", bytes));
    auto reader = LineReader::open("t.txt");
    EXPECT_TRUE(reader);
    std::vector<std::string> lines;
    // Each view is copied into a string before next() is called again, so nothing here depends on
    // how long a view stays valid.
    for (std::string_view line; reader && reader->next(line);) lines.emplace_back(line);
    // next() returns false both at the end and on a read error; failed() tells the two apart.
    EXPECT_FALSE(reader && reader->failed());
    return lines;
}

// The reader gives the lines the whole-file reading gives, wherever its blocks end.
TEST(LineReader, GivesTheLinesOfTheWholeFileReading) {
    TempDir dir;
    for (std::string bytes : {"", "\r\n", "a", "a\r\nb", "a\nb\n", "a\r\n\r\nb\r\n", "a\rb\r\n",
                              "b\r\na\r\n\x1a", "b\r\n\x1aZZ\r\nY", "x\x1a", "\x1a", "a\r"}) {
        EXPECT_EQ(read_all(bytes), split_text_lines(bytes)) << bytes;
    }
    std::mt19937 random(7);
    std::string big;
    while (big.size() < 3'000'000) {
        // Line lengths of 0 to 299 with mixed endings shift the block boundaries to varied places,
        // now and then between a CR and its LF.
        big.append(random() % 300, static_cast<char>('a' + random() % 26));
        big += random() % 2 ? "\r\n" : "\n";
    }
    big += std::string(600'000, 'L');  // a last line longer than a block, without an ending
    EXPECT_EQ(read_all(big), split_text_lines(big));
}

TEST(LineReader, AFileThatCannotBeOpenedSaysWhy) {
    TempDir dir;
    // Cleared first so that an ENOENT left by an earlier call cannot make the check pass.
    errno = 0;
    EXPECT_FALSE(LineReader::open("none.txt"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace miv::dos
