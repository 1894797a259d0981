/*
 * Runs the MIVDAT indexer on small tables and checks its exit status, its console text and the
 * bytes it leaves on disk. A test opens a TempDir first, because the file names that follow are
 * relative to it, then writes a table, runs the tool and compares. The expected table comes from
 * data_file and the expected index from index_file, so those two helpers carry the file layouts
 * that the tests rely on. A successful run rewrites the table in place and puts an .ndx file
 * beside the name it was given, while a refused run must leave the table as it was.
 */
#include "tools/mivdat/mivdat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/data_record.h"
#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "platform/files/dos_files.h"
#include "platform/text/console_charset.h"
#include "platform/text/cp437.h"
#include "platform/text/letter_case.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"

namespace miv::mivdat {
namespace {

// Refused runs print this too, since the tool writes it before it has judged the order of the
// lines. That is why the error texts below are also compared with this in front.
const std::string header =
    " \nMIVDAT V1.4 (MIV index generator for DAT files)\n \n..scanning file \n\n";

// 105 is the width of the text in one record: the columns of 35, 35, 15 and 20 that cp437_line
// builds add up to it.
std::string data_file(const std::vector<std::string>& lines) {
    return fixed_lines(lines, 105);
}

// The index with the given first records; every other record "-1".
std::string index_file(const std::map<char, long>& firsts, int records = 26) {
    std::string bytes;
    for (int n = 1; n <= records; ++n) {
        // Record n belongs to the character with code n + 64, so 1 is A, 26 is Z, 27 is [ and 59
        // is {. A key in firsts beyond the last record is silently left out, so a test with such a
        // group must also pass a larger record count.
        char letter = static_cast<char>(n + 64);
        auto it = firsts.find(letter);
        std::string entry =
            std::string(1, letter) + (it == firsts.end() ? "-1" : " " + std::to_string(it->second));
        entry.resize(10, ' ');
        bytes += entry + "<\r\n";
    }
    return bytes;
}

// Creates a file under exactly this name, whatever its case.
void write_exact(const std::string& name, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the tool runs. Binary mode keeps CR and LF as given.
    std::ofstream(name, std::ios::binary) << bytes;
}

const std::vector<std::string> sorted_table = {
    "Acres                              hectares                           0.40468564224  area",
    "ares                               square metres                      100            area",
    "",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, too long for one row
    "Celsius                            Fahrenheit                         INTERNAL       "
    "temperature",
    "inches                             centimetres                        2.54           length",
    "Inches                             millimetres                        25.4           length",
};

// Follows one table through the whole cycle: rewritten and indexed, read back by record number,
// then run again on its own output. The tool is given the name in another case than the file has,
// so the lookup has to ignore case.
TEST(Mivdat, RewritesASortedTableAndIndexesItsLetters) {
    TempDir dir;
    write_exact("Metric.Dat", text_lines(sorted_table));
    ToolRun run = run_tool("mivdat", "metric.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, header +
                              "  index A - 2 records \n"
                              "  index C - 1 records \n"
                              "  index I - 2 records \n"
                              "  end of file\n"
                              "\n"
                              "..total records:  5 \n"
                              "..total indexes:  26\n"
                              "..completed\n");
    // The table keeps its own name; the empty line is gone; nothing else is left behind.
    EXPECT_EQ(folder(), (std::vector<std::string>{"Metric.Dat", "metric.ndx"}));
    EXPECT_EQ(contents("Metric.Dat"), data_file({sorted_table[0], sorted_table[1], sorted_table[3],
                                                 sorted_table[4], sorted_table[5]}));
    EXPECT_EQ(contents("metric.ndx"), index_file({{'A', 1}, {'C', 3}, {'I', 4}}));
    // 26 records of 13 bytes each.
    EXPECT_EQ(dos::file_length("metric.ndx"), 338u);

    // What the calculator reads back by record number.
    auto data = FixedRecordFile::open("METRIC.DAT", kDataWidth);
    // The names are in capitals although the files are not, so this open depends on the same
    // lookup that ignores case.
    auto letters = FixedRecordFile::open("METRIC.NDX", kIndexWidth);
    ASSERT_TRUE(data && letters);
    EXPECT_DOUBLE_EQ(data->record_count(), 5.0);
    RecordRead fourth = data->read(4);
    ASSERT_EQ(fourth.status, RecordStatus::ok);
    auto inches = decode_data_record(fourth.text);
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->to_unit, "centimetres");
    EXPECT_DOUBLE_EQ(inches->factor, 2.54);
    EXPECT_EQ(decode_index_entry(letters->read(9).text).first_record, 4);
    EXPECT_EQ(decode_index_entry(letters->read(2).text).first_record, kNoRecord);

    // A second run finds the fixed layout and writes the same bytes again.
    std::string table = contents("Metric.Dat");
    std::string index = contents("metric.ndx");
    // The blanks before the name must be skipped. The output can equal that of the first run only
    // if the padded records count as the same five lines.
    ToolRun again = run_tool("mivdat", "  METRIC.DAT");
    EXPECT_EQ(again.output, run.output);
    EXPECT_EQ(contents("Metric.Dat"), table);
    EXPECT_EQ(contents("metric.ndx"), index);
}

TEST(Mivdat, BlanksPastTheLayoutAreCutAndBlankLinesAreRecords) {
    TempDir dir;
    // 5 + 100 + 10 makes 115 characters, of which the last ten are blanks. Cutting at 105
    // therefore loses no text. The end mark written after the lines must not become a third
    // record.
    std::string long_line = "Miles" + std::string(100, 'x') + std::string(10, ' ');
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines({long_line, "mm"}) + "\x1a"));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(contents("t.dat"), data_file({long_line.substr(0, 105), "mm"}));
    // "mm" falls into the group that "Miles" opened, so M has two records and the index names only
    // the first.
    EXPECT_EQ(contents("t.ndx"), index_file({{'M', 1}}));
    EXPECT_NE(run.output.find("  index M - 2 records \n"), std::string::npos);
}

TEST(Mivdat, AtSignLinesCountButOpenNoGroup) {
    TempDir dir;
    // "@" has code 64, one below A. It may stand before the letters, but after "Acre" it breaks
    // the ascending order.
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines({"@ comment", "Acre", "@ late"})));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 1);  // the late "@" is a step back
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines({"@ one", "@ two", "Acre"})));
    run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, header +
                              "  index A - 1 records \n"
                              "  end of file\n\n"
                              "..total records:  3 \n"
                              "..total indexes:  26\n"
                              "..completed\n");
    // The two "@" lines take record numbers 1 and 2 although the console shows no group for them,
    // so A starts at 3. An index that skipped them would send a reader to the wrong record.
    EXPECT_EQ(contents("t.ndx"), index_file({{'A', 3}}));

    // With nothing but "@" lines the open group is the one of code 64.
    ASSERT_TRUE(dos::write_bytes("u.dat", text_lines({"@ one", "@ two"})));
    EXPECT_NE(run_tool("mivdat", "u.dat").output.find("  index @ - 2 records \n"),
              std::string::npos);
}

TEST(Mivdat, CharactersBeyondZGetRecordsAfterTheLetters) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines({"Zoll", "[bracket", "[more"})));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("  index Z - 1 records \n  index [ - 2 records \n  end of file"),
              std::string::npos);
    // "[" has code 91, and 91 - 64 = 27, so the index grows by one record past Z. Its first line
    // is the second of the table.
    EXPECT_EQ(contents("t.ndx"), index_file({{'Z', 1}, {'[', 2}}, 27));

    // A brace (59) leaves records 27 to 58 without a group: they read as "no records".
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines({"Zoll", "{brace"})));
    EXPECT_EQ(run_tool("mivdat", "t.dat").status, 0);
    std::map<char, long> firsts{{'Z', 1}, {'{', 2}};
    EXPECT_EQ(contents("t.ndx"), index_file(firsts, 59));
}

TEST(Mivdat, GroupBeyond250IsReportedAndStillIndexed) {
    TempDir dir;
    // One line more than the 250 that a group may hold without a warning. The limit changes only
    // the console line: all 251 records are kept, so "Bar" has to be record 252.
    std::vector<std::string> lines(251, "Acre");
    lines.push_back("Bar");
    ASSERT_TRUE(dos::write_bytes("t.dat", text_lines(lines)));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\n  index A - 251 records (250 max exceeded)\n"
                              "  index B - 1 records \n"),
              std::string::npos);
    EXPECT_EQ(contents("t.ndx"), index_file({{'A', 1}, {'B', 252}}));
}

TEST(Mivdat, NotSortedStopsAndLeavesTheInputAlone) {
    TempDir dir;
    // "Bar" and "bee" are in order because case is ignored; "Acre" after them is the step back.
    // The error comes only after lines have been accepted, so there is begun work to clear away.
    const std::string input = text_lines({"Bar", "bee", "Acre", "Cat"});
    ASSERT_TRUE(dos::write_bytes("t.dat", input));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, header +
                              " \n"
                              "Error > data file not sorted correctly: T.DAT\n"
                              " \n"
                              "  The data file must meet the minimum requirement\n"
                              "  of having the 1st character in each record in\n"
                              "  an alphabetical ascending order. The records\n"
                              "  within an alphabetic group such as the A's do not\n"
                              "  have to be sorted.\n");
    EXPECT_EQ(contents("t.dat"), input);
    // The refused run takes its work file and the index it began with it.
    EXPECT_EQ(folder(), (std::vector<std::string>{"t.dat"}));

    // A digit or a blank is below every letter: the first such line stops the run, and the index
    // the unchanged table had before is still beside it.
    const std::string old_index = index_file({{'F', 1}});
    // The codes are 49 for "1" and 32 for a blank, both below the 64 where the index begins, so
    // neither character could have a record in it.
    for (const char* first : {"1 foot", " foot"}) {
        ASSERT_TRUE(dos::write_bytes("u.dat", text_lines({first})));
        // Written anew in each pass, so that the check below sees the index of this pass and not
        // one left from the pass before.
        ASSERT_TRUE(dos::write_bytes("u.ndx", old_index));
        EXPECT_NE(run_tool("mivdat", "u.dat").output.find("not sorted correctly: U.DAT\n"),
                  std::string::npos);
        EXPECT_EQ(contents("u.ndx"), old_index);
    }
}

TEST(Mivdat, OnlyEmptyLinesGiveAnEmptyTable) {
    TempDir dir;
    // Three empty lines, the middle one ended by LF alone. None of them becomes a record, so the
    // table shrinks to zero bytes, yet the index still has its 26 entries, each without a first
    // record.
    ASSERT_TRUE(dos::write_bytes("t.dat", "\r\n\n\r\n"));
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, header +
                              "  index @ - 0 records \n"
                              "  end of file\n\n"
                              "..total records:  0 \n"
                              "..total indexes:  26\n"
                              "..completed\n");
    EXPECT_EQ(contents("t.dat"), "");
    EXPECT_EQ(contents("t.ndx"), index_file({}));
}

TEST(Mivdat, TheNameAsTypedComesBeforeOneThatDiffersInCase) {
    TempDir dir;
    // The two names differ only in case, so this test needs a file system that keeps them apart.
    // The contents differ in line count as well, which shows in the group sizes which of the two
    // was read.
    write_exact("a.dat", "apple\r\n");
    write_exact("A.DAT", "Ann\r\nZed\r\n");
    ToolRun run = run_tool("mivdat", "a.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("  index A - 1 records \n"), std::string::npos);  // apple alone
    EXPECT_EQ(contents("a.dat"), data_file({"apple"}));
    EXPECT_EQ(contents("A.DAT"), "Ann\r\nZed\r\n");

    // Without a file of exactly that name, any case finds it; the console shows it upper-cased.
    std::filesystem::remove("a.dat");
    run = run_tool("mivdat", "a.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(contents("A.DAT"), data_file({"Ann", "Zed"}));
    std::filesystem::remove("A.DAT");
    EXPECT_NE(run_tool("mivdat", "a.dat").output.find("Error > file not found: A.DAT\n"),
              std::string::npos);
}

TEST(Mivdat, ALinkedTableIsRewrittenWhereItLivesAndTheLinkStays) {
    TempDir dir;
    std::filesystem::create_directory("tables");
    write_exact("tables/real.dat", text_lines({"Acre", "Bar"}));
    // A relative link target is resolved from the folder of the link, so this one leads into
    // "tables" below the current folder.
    std::filesystem::create_symlink("tables/real.dat", "t.dat");
    ToolRun run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_symlink("t.dat"));
    EXPECT_EQ(contents("tables/real.dat"), data_file({"Acre", "Bar"}));
    // The index goes beside the link, under the name as typed, and not beside the real table. The
    // single entry counted in "tables" below confirms that neither an index nor a work file stays
    // there.
    EXPECT_EQ(contents("t.ndx"), index_file({{'A', 1}, {'B', 2}}));
    EXPECT_EQ(folder(), (std::vector<std::string>{"t.dat", "t.ndx", "tables"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("tables"),
                            std::filesystem::directory_iterator{}),
              1);

    // Its backup lies beside it, and is refused there as anywhere.
    write_exact("tables/real.old", "kept\r\n");
    // The existing real.old blocks the run. Going on would mean overwriting a file that the tool
    // did not make.
    run = run_tool("mivdat", "t.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Error > backup file exists: "), std::string::npos);
    EXPECT_EQ(contents("tables/real.old"), "kept\r\n");
}

// A table in code page 437 with its fields in their columns, the last one ending at column 105.
std::string cp437_line(const std::string& from, const std::string& to, const std::string& factor,
                       const std::string& category) {
    // The resize pads a short text with blanks and cuts a long one, so the columns stay in place
    // whatever the text. This counts bytes, which equals characters only in a single-byte set such
    // as code page 437.
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return field(from, 35) + field(to, 35) + field(factor, 15) + field(category, 20);
}

// The literals are split after \xF8 because a hex escape takes every hex digit that follows, and
// both C and F are hex digits. The m after \xE6 is none, so that literal can stay whole. Each line
// holds at least one character beyond ASCII, which is why the console later counts 4 lines turned.
const std::vector<std::string> cp437_table = {
    cp437_line("Celsius (\xF8"
               "C)",
               "Fahrenheit (\xF8"
               "F)",
               "INTERNAL", "temperature"),
    cp437_line("micrometres (\xE6m)", "millimetres", "0.001", "length"),
    cp437_line("ohms", "kilo-ohms (k\xEA)", "0.001", "resistance in \xEA"),
    cp437_line("\xE6m", "nanometres", "1000", "length \xE6"),  // a group beyond Z
};

TEST(Mivdat, AUtf8TableGivesTheFileOfTheSameTableInCp437) {
    TempDir dir;
    std::vector<std::string> utf8_table;
    for (const auto& line : cp437_table) utf8_table.push_back(cp437_to_utf8(line));
    // The line with the ohms has two omegas of two bytes each, so its 105 characters take 107
    // bytes in UTF-8. Cutting it before the conversion would cut by bytes and not by columns.
    ASSERT_GT(utf8_table[2].size(), 105u);  // the omega's bytes would push it past column 105
    write_exact("c.dat", text_lines(cp437_table));
    write_exact("u.dat", text_lines(utf8_table));
    std::ostringstream cp437_out, utf8_out;
    // Called directly and not through run_tool, since the character set of the console is an
    // argument here. The default writes the group's letter as the single byte \xE6.
    EXPECT_EQ(run_mivdat("c.dat", cp437_out), 0);
    EXPECT_EQ(run_mivdat("u.dat", utf8_out, ConsoleCharset::utf8), 0);
    EXPECT_EQ(contents("u.dat"), data_file(cp437_table));
    EXPECT_EQ(contents("u.dat"), contents("c.dat"));
    EXPECT_EQ(contents("u.ndx"), contents("c.ndx"));
    // The console says so, and shows the letters in its own character set.
    EXPECT_EQ(cp437_out.str().find("UTF-8"), std::string::npos);
    EXPECT_NE(cp437_out.str().find("  index \xE6 - 1 records \n"), std::string::npos);
    EXPECT_NE(utf8_out.str().find("  index µ - 1 records \n  end of file\n\n"
                                  "..turned from UTF-8 into code page 437: 4 lines\n"
                                  "..total records:  4 \n"),
              std::string::npos)
        << utf8_out.str();

    // A second run finds code page 437 and changes nothing.
    std::ostringstream again;
    EXPECT_EQ(run_mivdat("u.dat", again), 0);
    EXPECT_EQ(contents("u.dat"), contents("c.dat"));
}

}  // namespace
}  // namespace miv::mivdat
