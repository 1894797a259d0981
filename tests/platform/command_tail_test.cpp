/*
 * Joins program arguments into one command tail with their blanks kept, takes an upper-case file
 * name from it, and recognises the help and version words.
 */
#include "platform/shell/command_tail.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(CommandTail, JoinsArgumentsAndTakesTheFileName) {
    const char* argv[] = {"mivdat", "  metric.dat", "x"};
    EXPECT_EQ(command_tail(3, argv), "  metric.dat x");
    // The program's own name is not part of the tail.
    EXPECT_EQ(command_tail(1, argv), "");
    EXPECT_EQ(tail_file_name("  metric1.Dat"), "METRIC1.DAT");
    EXPECT_EQ(tail_file_name("   "), "");
    EXPECT_EQ(tail_file_name("\xe4x"), "\xe4X");  // only a to z change
}

TEST(CommandTail, HelpAndVersionAreWholeWordsInLowerCase) {
    EXPECT_TRUE(asks_for_help("--help"));
    EXPECT_TRUE(asks_for_version(" --version "));
    EXPECT_FALSE(asks_for_help("--HELP"));
    EXPECT_FALSE(asks_for_help("--help x"));
}

}  // namespace
}  // namespace miv
