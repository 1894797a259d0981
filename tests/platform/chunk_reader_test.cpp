#include "platform/files/chunk_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv::dos {
namespace {

// The lines of every piece, one piece after another; each piece but the last ends with a LF.
std::vector<std::string> read_all(const std::string& bytes, std::size_t size) {
    EXPECT_TRUE(write_bytes("t.txt", bytes));
    auto reader = ChunkReader::open("t.txt");
    EXPECT_TRUE(reader);
    std::vector<std::string> lines;
    std::vector<std::string> pieces;
    ByteBuffer piece;
    while (reader && reader->next(piece, size)) pieces.emplace_back(piece.view());
    EXPECT_FALSE(reader && reader->failed());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i].empty());
        if (i + 1 < pieces.size()) {
            EXPECT_TRUE(pieces[i].ends_with('\n')) << i;
        }
        TextLines text(pieces[i]);
        for (std::string_view line; text.next(line);) lines.emplace_back(line);
    }
    return lines;
}

// The pieces give the lines the whole-file reading gives, wherever they end.
TEST(ChunkReader, GivesTheLinesOfTheWholeFileReading) {
    TempDir dir;
    for (std::size_t size : {1, 2, 3, 7, 1 << 18}) {
        for (std::string bytes :
             {"", "\r\n", "a", "a\r\nb", "a\nb\n", "a\r\n\r\nb\r\n", "a\rb\r\n", "b\r\na\r\n\x1a",
              "b\r\n\x1aZZ\r\nY", "x\x1a", "\x1a", "a\r", "\n\n\n"}) {
            EXPECT_EQ(read_all(bytes, size), split_text_lines(bytes)) << bytes << " " << size;
        }
    }
    std::mt19937 random(7);
    std::string big;
    while (big.size() < 3'000'000) {
        big.append(random() % 300, static_cast<char>('a' + random() % 26));
        big += random() % 2 ? "\r\n" : "\n";
    }
    big += std::string(600'000, 'L');  // a last line longer than a piece, without an ending
    for (std::size_t size : {1000, 1 << 18}) EXPECT_EQ(read_all(big, size), split_text_lines(big));
}

TEST(ChunkReader, AFileThatCannotBeOpenedSaysWhy) {
    TempDir dir;
    errno = 0;
    EXPECT_FALSE(ChunkReader::open("none.txt"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace miv::dos
