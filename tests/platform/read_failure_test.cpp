#include "platform/files/read_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(ReadFailure, SaysWhyAFileCannotBeRead) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("Table.DAT", "x"));
    std::filesystem::create_directory("Folder.DAT");
    EXPECT_FALSE(dos::read_failure("table.dat"));  // found in any case
    EXPECT_EQ(dos::read_failure("gone.dat"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(dos::read_failure("folder.dat"), std::errc::is_a_directory);
    EXPECT_EQ(dos::cannot_read_text("folder.dat", *dos::read_failure("folder.dat")),
              "cannot read folder.dat: Is a directory");

    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    ::chmod("Table.DAT", 0);
    EXPECT_EQ(dos::read_failure("table.dat"), std::errc::permission_denied);
}

}  // namespace
}  // namespace miv
