#include "formats/fixed_record_file.h"

#include <gtest/gtest.h>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(FixedRecordFile, ReadsWholeMarkedRecordsByNumber) {
    TempDir dir;
    // Three records of width 4, the second edited by hand, then a stray end-of-file byte.
    ASSERT_TRUE(dos::write_bytes("t.txt", "one <\r\ntwo  \r\nsix <\r\n\x1a"));
    auto file = FixedRecordFile::open("T.TXT", 4);
    ASSERT_TRUE(file);
    EXPECT_DOUBLE_EQ(file->record_count(), 22.0 / 7.0);
    RecordRead first = file->read(1);
    EXPECT_EQ(first.status, RecordStatus::ok);
    EXPECT_EQ(first.text, "one ");
    // The second-to-last record is checked like any other.
    EXPECT_EQ(file->read(2).status, RecordStatus::unmarked);
    EXPECT_EQ(file->read(3).status, RecordStatus::ok);
    EXPECT_EQ(file->read(4).status, RecordStatus::missing);  // only a part of it is there
    EXPECT_EQ(file->read(0).status, RecordStatus::missing);
    EXPECT_EQ(file->read(-1).status, RecordStatus::missing);
    EXPECT_FALSE(FixedRecordFile::open("none.txt", 4));
}

TEST(FixedRecordFile, ReadsARunOfRecordsAsReadGivesThemOneByOne) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("t.txt", "one <\r\ntwo  \r\nsix <\r\n\x1a"));
    auto file = FixedRecordFile::open("t.txt", 4);
    ASSERT_TRUE(file);
    // From each first record, runs short and long: the run is what read gives up to the
    // first missing record, whose place the run ends at.
    for (long first : {-1L, 0L, 1L, 2L, 3L, 4L, 9L}) {
        for (std::size_t count : {0U, 1U, 2U, 64U}) {
            std::vector<RecordRead> run = file->read_run(first, count);
            std::vector<RecordRead> one_by_one;
            for (long n = first; n < first + static_cast<long>(count); ++n) {
                RecordRead read = file->read(n);
                if (read.status == RecordStatus::missing) break;
                one_by_one.push_back(read);
            }
            ASSERT_EQ(run.size(), one_by_one.size()) << first << " " << count;
            for (std::size_t i = 0; i < run.size(); ++i) {
                EXPECT_EQ(run[i].status, one_by_one[i].status) << first << " " << i;
                EXPECT_EQ(run[i].text, one_by_one[i].text) << first << " " << i;
            }
        }
    }
    EXPECT_EQ(file->read_run(1, 64).size(), 3U);
    EXPECT_EQ(file->read_run(2, 64).front().status, RecordStatus::unmarked);
}

TEST(FixedRecordFile, WritesPaddedRecordsInPlace) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("t.txt", "one <\r\ntwo <\r\n"));
    auto file = FixedRecordFile::open("t.txt", 4);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(2, "z"));
    ASSERT_TRUE(file->write(3, "longer"));
    EXPECT_EQ(dos::read_bytes("t.txt"), "one <\r\nz   <\r\nlong<\r\n");
    EXPECT_FALSE(file->write(0, "x"));
}

}  // namespace
}  // namespace miv
