#include "tools/common/work_file_swap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "support/tool_files.h"

namespace fs = std::filesystem;

namespace miv {
namespace {

// The old table and a finished work file beside it.
SwapFiles prepared(const std::string& backup = "t.old") {
    EXPECT_TRUE(dos::write_bytes("t.dat", "old\r\n"));
    EXPECT_TRUE(dos::write_bytes("t.tmp", "new\r\n"));
    return SwapFiles{"t.dat", "t.tmp", backup, {}, {}, "T.DAT", "T.TMP", "T.OLD", "", ""};
}

TEST(WorkFileSwap, TheWorkFileTakesTheInputsPlaceAndMode) {
    TempDir dir;
    SwapFiles files = prepared();
    fs::permissions("t.dat", fs::perms::owner_read | fs::perms::owner_write);
    SwapResult swap = swap_into_place(files);
    EXPECT_TRUE(swap.ok());
    EXPECT_EQ(contents("t.dat"), "new\r\n");
    EXPECT_EQ(fs::status("t.dat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder(), (std::vector<std::string>{"t.dat"}));
}

TEST(WorkFileSwap, EachFailedStepLeavesTheInputWholeAndNoWorkFile) {
    TempDir dir;
    // The input cannot take the backup name (its folder is missing).
    SwapResult swap = swap_into_place(prepared("gone/t.old"));
    EXPECT_EQ(swap.failed, SwapStep::backup);
    ASSERT_TRUE(swap.cause);
    EXPECT_EQ(describe(*swap.cause), "cannot rename T.DAT to T.OLD: No such file or directory");
    EXPECT_EQ(folder(), (std::vector<std::string>{"t.dat"}));
    EXPECT_EQ(contents("t.dat"), "old\r\n");

    // A backup that came while the run worked is not replaced.
    SwapFiles files = prepared();
    ASSERT_TRUE(dos::write_bytes("t.old", "someone's\r\n"));
    swap = swap_into_place(files);
    EXPECT_EQ(swap.failed, SwapStep::backup);
    EXPECT_EQ(describe(*swap.cause), "cannot rename T.DAT to T.OLD: File exists");
    EXPECT_EQ(contents("t.old"), "someone's\r\n");
    EXPECT_EQ(contents("t.dat"), "old\r\n");
    EXPECT_FALSE(fs::exists("t.tmp"));
    fs::remove("t.old");

    // The work file cannot take the input's name: the input is put back.
    files = prepared();
    fs::remove("t.tmp");
    swap = swap_into_place(files);
    EXPECT_EQ(swap.failed, SwapStep::final_name);
    EXPECT_FALSE(swap.input_left_as_backup);
    EXPECT_EQ(folder(), (std::vector<std::string>{"t.dat"}));
    EXPECT_EQ(contents("t.dat"), "old\r\n");
}

}  // namespace
}  // namespace miv
