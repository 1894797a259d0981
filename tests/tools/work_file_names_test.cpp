/*
 * Checks how the index, work and backup names are derived from a typed name, and when the typed
 * name is itself one of them.
 */
#include "tools/common/work_file_names.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

// Points in the folder part do not count, so ./ and ../ survive; only the upper-cased form changes
// the typed spelling.
TEST(WorkFileNames, DerivesFromTheBaseBeforeTheFirstPoint) {
    WorkFileNames names = work_file_names("Metric.dat");
    EXPECT_EQ(names.typed, "Metric.dat");
    EXPECT_EQ(names.given, "METRIC.DAT");
    EXPECT_EQ(names.base, "Metric");
    EXPECT_EQ(names.index, "Metric.ndx");
    EXPECT_EQ(names.work, "Metric.tmp");
    EXPECT_EQ(names.backup, "Metric.old");
    EXPECT_EQ(work_file_names("MIV").base, "MIV");
    EXPECT_EQ(work_file_names("A.B.C").base, "A");
    EXPECT_EQ(work_file_names("./MIV.TXT").index, "./MIV.ndx");
    EXPECT_EQ(work_file_names("../T/MIV").base, "../T/MIV");
}

// Case is ignored: METRIC.NDX collides with its derived METRIC.ndx.
TEST(WorkFileNames, ANameOfItsOwnWorkFilesCollides) {
    EXPECT_TRUE(names_collide(work_file_names("METRIC.NDX")));
    EXPECT_TRUE(names_collide(work_file_names("metric.old")));
    EXPECT_TRUE(names_collide(work_file_names("Metric.Tmp")));
    EXPECT_FALSE(names_collide(work_file_names("METRIC.DAT")));
    EXPECT_FALSE(names_collide(work_file_names("METRIC")));
}

}  // namespace
}  // namespace miv
