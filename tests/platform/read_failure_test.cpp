/*
 * Checks the reason given for an unreadable file against real files in a temporary folder: none
 * for a readable one, then missing, directory and permission denied.
 */
#include "platform/files/read_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/as_nobody.h"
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

    ::chmod(".", 0777);
    ::chmod("table.dat", 0);  // the name as written: DOS names go to lower case
    // The superuser can read a file of mode 0, so the check runs where permissions bind; 0777 on
    // the folder lets another user reach the file.
    EXPECT_TRUE(run_bound_by_permissions(
        [] { EXPECT_EQ(dos::read_failure("table.dat"), std::errc::permission_denied); }));
}

}  // namespace
}  // namespace miv
