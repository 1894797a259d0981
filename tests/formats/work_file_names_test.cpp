/*
 * Checks the index, work and backup names derived from a data file's name, and the test for a data
 * file that would be overwritten by one of them.
 */
#include "formats/work_file_names.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(WorkFileNames, DerivesFromTheBaseBeforeTheFirstPoint) {
    WorkFileNames names = work_file_names("METRIC.DAT");
    EXPECT_EQ(names.base, "METRIC");
    EXPECT_EQ(names.index, "METRIC.NDX");
    EXPECT_EQ(names.work, "METRIC.TMP");
    EXPECT_EQ(names.backup, "METRIC.OLD");
    EXPECT_EQ(work_file_names("MIV").base, "MIV");
    EXPECT_EQ(work_file_names("A.B.C").base, "A");
    // Points in the folder part do not count, or "./MIV.TXT" would have an empty base.
    EXPECT_EQ(work_file_names("./MIV.TXT").index, "./MIV.NDX");
    EXPECT_EQ(work_file_names("../T/MIV").base, "../T/MIV");
}

TEST(WorkFileNames, ANameOfItsOwnWorkFilesCollides) {
    EXPECT_TRUE(names_collide(work_file_names("METRIC.NDX")));
    // Letter case is ignored: the derived name is not spelled like this one.
    EXPECT_TRUE(names_collide(work_file_names("metric.old")));
    EXPECT_TRUE(names_collide(work_file_names("METRIC.TMP")));
    EXPECT_FALSE(names_collide(work_file_names("METRIC.DAT")));
    EXPECT_FALSE(names_collide(work_file_names("METRIC")));
}

}  // namespace
}  // namespace miv
