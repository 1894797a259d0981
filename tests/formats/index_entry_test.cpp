/*
 * Checks the 13-byte index entries that lead from a letter, or a reference topic, to a record
 * number. Entries are encoded and decoded as plain strings first, and the last test then writes a
 * whole index through FixedRecordFile to tie the entry layout to the file's record width.
 */
#include "formats/index_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/fixed_record_file.h"
#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(IndexEntry, EncodesAndDecodesLetterAndFirstRecord) {
    struct Case {
        int letter_number;
        long first_record;
        std::string record;
        long read_back;
    };
    // An entry is one letter, nine characters for the number, then the marker and line end. The
    // number starts with a blank or a minus sign, which leaves eight digits: 123456789 is stored,
    // and read back, as 12345678.
    const Case cases[] = {
        {1, 1, "A 1       <\r\n", 1},
        {2, 17, "B 17      <\r\n", 17},
        {3, -1, "C-1       <\r\n", -1},
        {27, 4, "[ 4       <\r\n", 4},
        {26, 123456789, "Z 12345678<\r\n", 12345678},  // too long for the field: cut
    };
    for (const auto& c : cases) {
        std::string record = encode_index_entry(c.letter_number, c.first_record);
        EXPECT_EQ(record, c.record);
        index_entry entry = decode_index_entry(record);
        EXPECT_EQ(entry.letter, c.record[0]);
        EXPECT_EQ(entry.first_record, c.read_back);
    }
}

// Text that is no usable number gives 0, which differs from the -1 written for a letter without
// records.
TEST(IndexEntry, ReaderTakesTheNumberOnly) {
    EXPECT_EQ(decode_index_entry("x    42   #\r\n").first_record, 42);  // letter, marker unchecked
    EXPECT_EQ(decode_index_entry("Ajunk     <\r\n").first_record, 0);
    EXPECT_EQ(decode_index_entry("A 1E30    <\r\n").first_record, 0);  // no file has it
    EXPECT_EQ(decode_index_entry("A").first_record, 0);
}

TEST(IndexEntry, ReferenceEntriesHoldTheTopicLine) {
    EXPECT_EQ(encode_reference_entry(1), "* 1       <\r\n");
    EXPECT_EQ(encode_reference_entry(57), "* 57      <\r\n");
    EXPECT_EQ(encode_reference_entry(-1), "*-1       <\r\n");
    EXPECT_EQ(decode_reference_entry("* 57      <\r\n"), 57);
}

TEST(IndexEntry, TwentySixLettersMake338Bytes) {
    TempDir dir;
    // The file must exist before it can be opened by record; writing record 1 then replaces this
    // filler text.
    ASSERT_TRUE(dos::write_lines("metric.ndx", {"init"}));
    auto index = FixedRecordFile::open("METRIC.NDX", kIndexWidth);
    ASSERT_TRUE(index);
    for (int letter = 1; letter <= 26; ++letter) {
        ASSERT_TRUE(index->write_record(letter, encode_index_entry(letter, kNoRecord)));
    }
    // 26 entries of 10 + 3 bytes; a different size would mean a gap, or filler left over.
    EXPECT_EQ(dos::file_length("metric.ndx"), 338u);
    EXPECT_EQ(index->read(26).text, "Z-1       ");
}

}  // namespace
}  // namespace miv
