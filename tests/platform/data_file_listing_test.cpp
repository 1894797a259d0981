/*
 * Checks the directory-style text list made of the data files in a folder. The folder tests work
 * in a TempDir through relative names: they create files, have write_data_file_listing write
 * dir.tmp, and read that back with the dos functions. A second folder of shipped tables can be
 * merged in, with the current folder's files taking precedence by name. File sizes are chosen so
 * that a line shows which file it came from.
 */
#include "platform/files/data_file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(DataFileListing, LineHasTheNameUpperCasedThenBlanksDatSizeDateTime) {
    // The name is padded to eight columns plus one blank, so METRIC1 is followed by two; the size
    // is right-aligned in the 11 columns after DAT, here seven blanks and 3045.
    EXPECT_EQ(data_file_listing_line("metric1.dat", 3045, "2026-12-22", "13:05"),
              "METRIC1  DAT       3045 2026-12-22 13:05");
    // A name longer than eight characters is not cut; it keeps one blank before DAT and pushes the
    // later columns right.
    EXPECT_EQ(data_file_listing_line("Conversions.DAT", 7, "2026-01-02", "00:00"),
              "CONVERSIONS DAT          7 2026-01-02 00:00");
}

TEST(DataFileListing, ListsEveryDataFileInAnyCaseSortedWithoutHeader) {
    TempDir dir;
    for (const char* name : {"metric1.dat", "ZOO.DAT", "Area.Dat", "update.dat", "dates.dat"}) {
        ASSERT_TRUE(dos::write_bytes(name, "12345"));
    }
    // Not data files, or not listable as one line.
    ASSERT_TRUE(dos::write_bytes("notes.txt", "x"));
    ASSERT_TRUE(dos::write_bytes("metric1.ndx", "x"));
    ASSERT_TRUE(dos::write_bytes(".hidden.dat", "x"));
    // A line break in a file name would split its entry over two lines, so such a file is left
    // out.
    ASSERT_TRUE(dos::write_bytes("bad\nname.dat", "x"));
    std::filesystem::create_directory("folder.dat");

    ASSERT_TRUE(write_data_file_listing("dir.tmp"));
    auto lines = dos::read_lines("dir.tmp").value();
    ASSERT_EQ(lines.size(), 5u);
    // The 5 is the size of the "12345" written above; date and time are matched by shape since
    // they vary from run to run.
    const std::regex format(R"([A-Z0-9 ]+ DAT +5 \d{4}-\d\d-\d\d \d\d:\d\d)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, format)) << line;
    std::vector<std::string> names;
    for (const auto& line : lines) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"AREA", "DATES", "METRIC1", "UPDATE", "ZOO"}));
    // The first CR LF sits exactly where the first line's text ends, so the file uses CR LF and no
    // stray CR is hidden in the line.
    EXPECT_EQ(dos::read_bytes("dir.tmp").value().find("\r\n"), lines[0].size()) << "DOS lines";

    // A fresh listing replaces the old one whole.
    ASSERT_TRUE(dos::remove_file("zoo.dat"));
    ASSERT_TRUE(write_data_file_listing("DIR.TMP"));
    EXPECT_EQ(dos::read_lines("dir.tmp").value().size(), 4u);
}

TEST(DataFileListing, TheShippedTablesJoinButNotUnderANameTheFolderHas) {
    TempDir dir;
    const std::filesystem::path shipped = dir.path() / "shipped";
    std::filesystem::create_directory(shipped);
    for (const char* name : {"metric.dat", "science.dat", "kitchen.dat", "metric.ndx"}) {
        ASSERT_TRUE(dos::write_bytes((shipped / name).string(), "shipped"));
    }
    // This differs from the shipped metric.dat in case and in size, 4 bytes against 7, so the size
    // listed below tells which one was taken.
    ASSERT_TRUE(dos::write_bytes("METRIC.DAT", "mine"));
    ASSERT_TRUE(dos::write_bytes("mine.dat", "mine"));
    ASSERT_TRUE(write_data_file_listing("dir.tmp", shipped));
    std::vector<std::string> names;
    const std::vector<std::string> lines = dos::read_lines("dir.tmp").value();
    for (const auto& line : lines) {
        // Joins the name to the 11-column size field, dropping the date and time, which are not
        // fixed.
        names.push_back(line.substr(0, line.find(' ')) + line.substr(line.find("DAT") + 3, 11));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"KITCHEN          7", "METRIC          4",
                                               "MINE          4", "SCIENCE          7"}));
    // Shipped tables that cannot be read leave the user's own list.
    ASSERT_TRUE(write_data_file_listing("dir.tmp", dir.path() / "gone"));
    EXPECT_EQ(dos::read_lines("dir.tmp").value().size(), 2u);
}

TEST(DataFileListing, EmptyFolderGivesAnEmptyList) {
    TempDir dir;
    ASSERT_TRUE(write_data_file_listing("dir.tmp"));
    EXPECT_EQ(dos::read_bytes("dir.tmp").value(), "");
}

TEST(DataFileListing, AListThatCannotBeWrittenIsReported) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("metric.dat", "x"));
    // A folder already holding the target name makes the write fail, and it must still be there
    // afterwards.
    std::filesystem::create_directory("dir.tmp");
    EXPECT_FALSE(write_data_file_listing("dir.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory("dir.tmp"));
}

}  // namespace
}  // namespace miv
