/*
 * Checks how data file names are taken from a directory listing: first line by line, then from a
 * listing written for real files, then at the limit of 250 names. Reading gives an empty result if
 * there is no listing and throws FatalStop if it holds too many names.
 */
#include "convert/data_file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/data_file_listing.h"
#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(DataFileList, TheNameIsTheTextInFrontOfTheExtensionField) {
    struct Case {
        std::string line;
        std::optional<std::string> name;
    };
    // DAT counts only as a separate field with a name in front of it, and the last such field
    // decides: "MY DAT TABLE DAT" gives "MY DAT TABLE". DATA and DATADISK are not that field.
    const Case cases[] = {
        // Our own listing.
        {"METRIC1  DAT       3045 2026-12-22 13:05", "METRIC1"},
        {"UPDATE   DAT         12 2026-12-22 13:05", "UPDATE"},
        {"DATES    DAT         12 2026-12-22 13:05", "DATES"},
        {"DAT      DAT         12 2026-12-22 13:05", "DAT"},
        {"CONVERSIONS DAT          7 2026-01-02 00:00", "CONVERSIONS"},
        {"MY DAT TABLE DAT          7 2026-01-02 00:00", "MY DAT TABLE"},
        // The old DOS form, and names in any case.
        {"METRIC1  DAT     3,045 12-22-26  1:05p", "METRIC1"},
        {"kitchen  dat     3,045 12-22-26  1:05p", "KITCHEN"},
        {"SHORT DAT", "SHORT"},
        // Lines that name no data file.
        {" Directory of  C:\\MIV\\DATA", std::nullopt},
        {" Volume in drive C is DATADISK", std::nullopt},
        {"       14 file(s)      42,123 bytes", std::nullopt},
        {"   DAT  3 2026-01-02", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(data_file_name(c.line), c.name) << c.line;
}

TEST(DataFileList, NamesOfTheListingInItsOrder) {
    TempDir dir;
    // Created out of order and in mixed case, while the names are expected sorted and in capitals.
    for (const char* name : {"update.dat", "metric.dat", "Dates.DAT", "conversions.dat"}) {
        ASSERT_TRUE(dos::write_bytes(name, "x"));
    }
    // Has to come before the listing is written: a missing file must give no list at all.
    EXPECT_FALSE(read_data_file_names("dir.tmp"));
    ASSERT_TRUE(write_data_file_listing("dir.tmp"));
    EXPECT_EQ(read_data_file_names("dir.tmp"),
              (std::vector<std::string>{"CONVERSIONS", "DATES", "METRIC", "UPDATE"}));
}

TEST(DataFileList, TwoHundredFiftyNamesAreTheLimit) {
    TempDir dir;
    std::vector<std::string> lines;
    for (int k = 1; k <= 250; ++k) lines.push_back("T" + std::to_string(k) + "  DAT  1");
    // A footer names no file, so the count stays at exactly 250, which is still accepted.
    lines.push_back(" 250 file(s)");
    ASSERT_TRUE(dos::write_lines("dir.tmp", lines));
    EXPECT_EQ(read_data_file_names("dir.tmp")->size(), 250u);

    // The 251st name stands after the footer, so reading must go on past lines without a name.
    lines.push_back("T251 DAT 1");
    ASSERT_TRUE(dos::write_lines("dir.tmp", lines));
    try {
        read_data_file_names("dir.tmp");
        ADD_FAILURE() << "no stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(),
                  (std::vector<std::string>{"Error > Max number of data files exceeded.", "",
                                            "The max is 250."}));
    }
}

}  // namespace
}  // namespace miv
