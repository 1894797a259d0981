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
