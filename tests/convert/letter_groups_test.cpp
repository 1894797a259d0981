/*
 * Loads the records of one starting letter from a conversion table through its index file, and
 * checks the results against sound, stale, damaged and missing files. The fixture's tests start
 * from a seven-record table on disk, often spoil the table or one index entry, then open the files
 * and load. Opening must come first, since loading works on the files it opened. Damage that calls
 * for the maintenance utility arrives as a thrown FatalStop, while other troubles are told in a
 * box that waits for a key. With no key left in the script the wait throws, which leaves the box
 * on the screen to be read.
 */
#include "convert/letter_groups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/shell/fatal_stop.h"
#include "support/conversion_tables.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

constexpr int A = 1, B = 2, C = 3, I = 9, M = 13, Z = 26;

// Records: 1-2 A, 3 C, 4-6 I (one in lower case), 7 M. B, the rest: none.
const std::vector<std::string> kTable = {
    table_line("acres", "hectares", "0.40468564224", "area"),
    table_line("ares", "square metres", "100", "area"),
    table_line("Celsius", "Fahrenheit", "INTERNAL", "temperature"),
    table_line("inches", "centimetres", "2.54", "length"),
    table_line("Inches", "millimetres", "25.4", "length"),
    table_line("imperial gallons", "litres", "4.54609", "volume"),
    table_line("miles", "kilometres", "1.609344", "length"),
};

struct LettersFixture : ::testing::Test {
    // Declared first, so it is built before the screen and the files and destroyed after them.
    TempDir dir;
    HeadlessScreen s;
    DataFiles files{"t.dat", "t.ndx"};

    // A fatal failure here makes the framework skip the test body, so no test runs on a table that
    // was not made.
    void SetUp() override { ASSERT_TRUE(make_table("t.dat", kTable)); }

    // Keeps the last group loaded, for checks on more than the names load returns. A load that
    // throws leaves the earlier group in place.
    LetterGroup group;

    std::vector<std::string> load(int letter, bool auto_index_on = false) {
        group = load_letter_group(s.tk, files, letter, auto_index_on);
        std::vector<std::string> froms;
        for (const data_record& record : group.records) froms.push_back(record.from_unit);
        return froms;
    }
    // Opens the index afresh on each call, so it sees what was written to disk and not what the
    // open DataFiles may hold.
    long index_on_disk(int letter) {
        auto index = FixedRecordFile::open("t.ndx", kIndexWidth);
        return decode_index_entry(index->read(letter).text).first_record;
    }
    // Both columns are inclusive: the 11 characters of "RE-INDEXING" fill 69 to 79. Only the cells
    // under the text are compared, so anything after a shorter text goes unnoticed here.
    bool box_says(const std::string& text) { return s.text(24, 69, 68 + int(text.size())) == text; }
};

using Strings = std::vector<std::string>;

TEST_F(LettersFixture, LoadsALetterGroupAsListEntries) {
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_EQ(load(I), (Strings{"inches", "Inches", "imperial gallons"}));
    EXPECT_EQ(group.first_record, 4);
    const std::vector<std::string> entries = list_entries(group);
    ASSERT_EQ(entries.size(), 3u);
    // The unit part is 6 + 4 + 11 = 21 characters, and 37 blanks bring the category to offset 58.
    // The blank after the second \xAF also ends the escape: a "c" directly behind it would be read
    // as one more hex digit.
    EXPECT_EQ(entries[0], "inches \xAF\xAF centimetres" + std::string(37, ' ') + "length");
    EXPECT_EQ(entries[0].find("length"), 58u);  // column 59 of the list window
    EXPECT_EQ(group.records[2].factor_text, "4.54609");
    EXPECT_EQ(load(A), (Strings{"acres", "ares"}));
    EXPECT_EQ(load(M), (Strings{"miles"}));
    EXPECT_TRUE(load(B).empty());
    EXPECT_TRUE(load(Z).empty());
}

TEST(ListEntryText, AtLeastOneBlankBeforeTheCategory) {
    data_record r;
    r.from_unit = std::string(30, 'f');
    r.to_unit = std::string(30, 't');
    r.category = "cat";
    // 30 + 4 + 30 = 64 characters already pass offset 58, so there is nothing to pad and the
    // single blank alone keeps the category apart.
    EXPECT_EQ(list_entry_text(r),
              std::string(30, 'f') + " \xAF\xAF " + std::string(30, 't') + " cat");
}

TEST(LetterGroupLimit, TwoHundredFiftyLoadAndOneMoreStops) {
    for (int count : {250, 251}) {
        TempDir dir;
        HeadlessScreen s;
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(table_line("a" + std::to_string(i), "b", "2", "c"));
        // A record of the next letter follows, so the A group does not end merely because the
        // table does.
        lines.push_back(table_line("b", "c", "3", "d"));
        ASSERT_TRUE(make_table("big.dat", lines));
        DataFiles files{"big.dat", "big.ndx"};
        ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
        if (count == 250) {
            EXPECT_EQ(load_letter_group(s.tk, files, A, false).records.size(), 250u);
        } else {
            try {
                load_letter_group(s.tk, files, A, false);
                ADD_FAILURE() << "251 records loaded";
            } catch (const FatalStop& stop) {
                // The whole message is compared with its builder, then one line with literal text,
                // so that a change in the builder itself shows up too.
                EXPECT_EQ(stop.lines(), group_limit_message("big.dat"));
                EXPECT_EQ(stop.lines()[1], "        data from file: big.dat");
            }
        }
    }
}

TEST_F(LettersFixture, StaleIndexWithoutAutoIndexShowsWhatItPointsAt) {
    ASSERT_TRUE(set_index_entry("t.ndx", I, 5));  // the middle of the group
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_EQ(load(I), (Strings{"Inches", "imperial gallons"}));
    // The files stay open across this change and the next load must follow it, so the entry has to
    // be read at load time and not kept from the opening.
    ASSERT_TRUE(set_index_entry("t.ndx", I, 2));  // an earlier group: taken as it comes
    EXPECT_EQ(load(I), (Strings{"ares", "Celsius", "inches", "Inches", "imperial gallons"}));
    EXPECT_EQ(index_on_disk(I), 2);  // nothing written without the auto index
}

TEST_F(LettersFixture, AnEntryPastTheEndOfTheTableStopsForMaintenance) {
    struct Case {
        int letter;  // whose entry points past the last record (7)
        int wanted;
        bool auto_index_on;
    } cases[] = {
        {I, I, false},
        {I, I, true},
        {A, B, true},  // reached while the auto index steps back from B, which has none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        ASSERT_TRUE(make_table("t.dat", kTable));
        // The table has 7 records, so 8 is the smallest number past its end.
        ASSERT_TRUE(set_index_entry("t.ndx", c.letter, 8));
        ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
        try {
            load(c.wanted, c.auto_index_on);
            ADD_FAILURE() << "loaded through an entry past the end";
        } catch (const FatalStop& stop) {
            EXPECT_EQ(stop.lines(), maintenance_message("t.dat"));
        }
    }
    // The last record is inside the table: a stale entry there is shown as it points.
    ASSERT_TRUE(make_table("t.dat", kTable));
    // Record 7 is "miles". M comes after I, so the list ends before its first entry and is empty,
    // without a stop.
    ASSERT_TRUE(set_index_entry("t.ndx", I, 7));
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_TRUE(load(I).empty());
}

TEST_F(LettersFixture, AutoIndexRepairsTheEntryOnDisk) {
    struct Case {
        long stale;
        const char* what;
    } cases[] = {{5, "middle of the group"},
                 {2, "an earlier group"},
                 {7, "a later group"},
                 {kNoRecord, "-1 with records"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(set_index_entry("t.ndx", I, c.stale));
        // Wipes the box of the pass before, which would otherwise satisfy the check for
        // "RE-INDEXING" even if nothing was drawn this time.
        s.screen.clear();
        ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
        EXPECT_EQ(load(I, true), (Strings{"inches", "Inches", "imperial gallons"})) << c.what;
        EXPECT_EQ(index_on_disk(I), 4) << c.what;
        EXPECT_TRUE(box_says("RE-INDEXING")) << c.what;
        // The frame is 13 cells wide, columns 68 to 80, around the 11 cells of text in the row
        // below.
        EXPECT_EQ(s.text(23, 68, 80), "┌───────────┐") << c.what;
    }
}

TEST_F(LettersFixture, AutoIndexLeavesASoundEntryAlone) {
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    const std::string before = contents("t.ndx");
    EXPECT_EQ(load(I, true), (Strings{"inches", "Inches", "imperial gallons"}));
    EXPECT_TRUE(box_says("AUTO INDEX"));
    // A letter without records keeps its -1 and is not rewritten each time it is opened.
    EXPECT_TRUE(load(B, true).empty());
    EXPECT_TRUE(box_says("AUTO INDEX"));
    EXPECT_EQ(contents("t.ndx"), before);
}

TEST_F(LettersFixture, AutoIndexFindsNothingBeforeAnAllEmptyIndex) {
    // The table still holds its records; only the index denies them. With no entry to start from,
    // the auto index finds no group and writes nothing.
    for (int letter = 1; letter <= 26; ++letter)
        ASSERT_TRUE(set_index_entry("t.ndx", letter, kNoRecord));
    const std::string before = contents("t.ndx");
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_TRUE(load(I, true).empty());
    EXPECT_TRUE(load(A, true).empty());
    EXPECT_EQ(contents("t.ndx"), before);
}

TEST_F(LettersFixture, AutoIndexFindsAGroupThatHasNone) {
    ASSERT_TRUE(set_index_entry("t.ndx", B, 1));  // B claims A's records
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_TRUE(load(B, true).empty());
    EXPECT_EQ(index_on_disk(B), kNoRecord);
    EXPECT_TRUE(box_says("RE-INDEXING"));
    // No list closed over the box: the next letter's "AUTO INDEX" replaces the whole text.
    EXPECT_EQ(load(C, true), (Strings{"Celsius"}));
    // "AUTO INDEX" is one character shorter than "RE-INDEXING", so a blank must cover the old G in
    // column 79. box_says would compare only ten cells and miss it.
    EXPECT_EQ(s.text(24, 68, 80), "│AUTO INDEX │");
}

// A link in the index's place is never written through: the corrected start is used, the
// file it names stays as it was, and a box says why nothing was written.
TEST_F(LettersFixture, AutoIndexWritesNoIndexThroughALink) {
    namespace fs = std::filesystem;
    // The entry has to be stale, or there would be no correction to write and the link would not
    // matter.
    ASSERT_TRUE(set_index_entry("t.ndx", I, 5));
    fs::create_directory("elsewhere");
    fs::rename("t.ndx", "elsewhere/t.ndx");
    fs::create_symlink("elsewhere/t.ndx", "t.ndx");
    const std::string before = contents("elsewhere/t.ndx");
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    // One key answers the box of the first load. The entry stays stale, so the second load raises
    // the box again and finds no key.
    s.press_char('x');
    EXPECT_EQ(load(I, true), (Strings{"inches", "Inches", "imperial gallons"}));
    EXPECT_EQ(contents("elsewhere/t.ndx"), before);
    EXPECT_TRUE(fs::is_symlink("t.ndx"));
    EXPECT_THROW(load(I, true), KeyScriptExhausted);  // the box as it waits for its key
    EXPECT_NE(s.text(5).find("Error > t.ndx is a link: not written through"), std::string::npos)
        << s.text(5);
    EXPECT_FALSE(box_says("RE-INDEXING"));
}

TEST_F(LettersFixture, ARecordWithoutItsMarkerStopsForMaintenance) {
    std::string bytes = contents("t.dat");
    // Records count from 1 and bytes from 0, so four whole records precede record 5; its marker is
    // the byte right after its kDataWidth data bytes.
    bytes[4 * kDataRecordLength + kDataWidth] = ' ';  // record 5
    ASSERT_TRUE(dos::write_bytes("t.dat", bytes));
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    // Group A ends at record 3, before the damage, so it still loads.
    EXPECT_EQ(load(A), (Strings{"acres", "ares"}));
    try {
        load_letter_group(s.tk, files, I, false);
        ADD_FAILURE() << "loaded past a record without its marker";
    } catch (const FatalStop& stop) {
        // Spelled out in full here, which pins the wording that other tests take from
        // maintenance_message.
        EXPECT_EQ(stop.lines(), (Strings{"..data file maintainance required",
                                         "..please run the utility program as shown below:", "",
                                         "     MIVDAT  t.dat"}));
    }
}

TEST_F(LettersFixture, AMissingIndexStopsForMaintenance) {
    ASSERT_TRUE(dos::remove_file("t.ndx"));
    try {
        open_data_files(s.tk, files);
        ADD_FAILURE() << "opened without an index";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(), maintenance_message("t.dat"));
    }
}

TEST_F(LettersFixture, AnIndexCutShortStopsForMaintenanceAtTheLostLetter) {
    // Five records keep the entries of A to E. The opening accepts the short file, and the stop
    // comes only when record 9 is wanted.
    ASSERT_TRUE(dos::write_bytes("t.ndx", contents("t.ndx").substr(0, 5 * kIndexRecordLength)));
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_EQ(load(A), (Strings{"acres", "ares"}));
    EXPECT_THROW(load(I), FatalStop);
}

TEST_F(LettersFixture, AMissingDataFileIsSaidInAMessageBox) {
    DataFiles missing{"GONE.DAT", "GONE.ndx"};
    missing.folder = "/srv/miv";
    s.press_char('x');
    // The index is missing as well, yet the result is a status and no FatalStop: a missing table
    // is reported ahead of a missing index.
    EXPECT_EQ(open_data_files(s.tk, missing), OpenStatus::file_not_found);
    // The box as it waited for the key: read it by running out of keys.
    EXPECT_THROW(open_data_files(s.tk, missing), KeyScriptExhausted);
    EXPECT_NE(s.text(5).find("file missing: GONE.DAT .. put it in /srv/miv"), std::string::npos)
        << s.text(5);
}

TEST_F(LettersFixture, ATableThatCannotBeReadSaysWhy) {
    std::filesystem::create_directory("folder.dat");
    DataFiles folder{"folder.dat", "folder.ndx"};
    // No key has been queued yet, so this call throws at the box; the same call succeeds in
    // returning its status once a key is there.
    EXPECT_THROW(open_data_files(s.tk, folder), KeyScriptExhausted);  // the box waits
    EXPECT_NE(s.text(5).find("Error > cannot read folder.dat: Is a directory"), std::string::npos)
        << s.text(5);
    s.press_char('x');
    EXPECT_EQ(open_data_files(s.tk, folder), OpenStatus::file_not_found);
    EXPECT_FALSE(folder.data);

    if (::geteuid() == 0) return;  // file permissions do not bind root
    ::chmod("t.dat", 0);
    EXPECT_THROW(open_data_files(s.tk, files), KeyScriptExhausted);
    EXPECT_NE(s.text(5).find("Error > cannot read t.dat: Permission denied"), std::string::npos)
        << s.text(5);
    ::chmod("t.dat", 0644);
}

TEST_F(LettersFixture, AnIndexThatCannotBeReadStopsForMaintenanceAndSaysWhy) {
    ASSERT_TRUE(dos::remove_file("t.ndx"));
    // The index file must be removed first, as a folder cannot be created under a name already in
    // use.
    std::filesystem::create_directory("t.ndx");
    try {
        open_data_files(s.tk, files);
        ADD_FAILURE() << "opened a folder as the index";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(), maintenance_message("t.dat", "cannot read t.ndx: Is a directory"));
        // The reason comes last, after the usual lines, so the command to run keeps its place at
        // index 3.
        EXPECT_EQ(stop.lines().back(), "Error > cannot read t.ndx: Is a directory");
        EXPECT_EQ(stop.lines()[3], "     MIVDAT  t.dat");
    }
}

// 1E999 is far beyond the largest double, about 1.8E308. The group ends at that record without a
// stop, and "acres" behind it is left out although it also starts with A.
TEST_F(LettersFixture, AnUnreadableFactorEndsTheGroupBeforeIt) {
    ASSERT_TRUE(make_table("t.dat", {table_line("ares", "m2", "100", "area"),
                                     table_line("atoms", "moles", "1E999", "amount"),
                                     table_line("acres", "ha", "0.4", "area")}));
    ASSERT_EQ(open_data_files(s.tk, files), OpenStatus::opened);
    EXPECT_EQ(load(A), (Strings{"ares"}));
}

}  // namespace
}  // namespace miv
