/*
 * Runs the index generator on small texts in a temporary folder and checks the exit status, the
 * console report, the rewritten text and the index of topic lines. A test creates its TempDir
 * before anything else, because the file names after it are relative, then writes the input, runs
 * the tool and compares the results with expected bytes. Several tests run the tool again in the
 * same folder, so the files left by one run are the starting point of the next.
 */
#include "tools/topgen/topgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"
#include "platform/text/console_charset.h"
#include "platform/text/cp437.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"

namespace miv::topgen {
namespace {

const std::string header =
    " \nTOPGEN V1.4 (NDX(index) generator for TXT files)\n \n..scanning file \n\n";

// The fixed form of lines that have no trailing blanks.
std::string fixed_text(const std::vector<std::string>& lines) {
    return fixed_lines(lines, 78);
}

// 100 characters, the last 22 blanks: the fixed form keeps 78 and loses nothing.
const std::string long_title = "*Temperature: " + std::string(64, 't') + std::string(22, ' ');

// Topics stand at records 1, 4 and 5, which are the numbers the index must hold. The list covers a
// line of blanks, an empty line and a topic with nothing under it. It must stay below long_title,
// since globals in one source file are initialized in the order they are written.
const std::vector<std::string> three_topics = {
    "*Length", "inches to centimetres", "   ", "*Mass", long_title, "", "Celsius",
};

TEST(Topgen, FixesTheTextAndIndexesEachTopic) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(three_topics)));
    ToolRun run = run_tool("topgen", "miv.txt");
    EXPECT_EQ(run.status, 0);
    // A topic's count leaves out its own line but includes blank ones: *Length has records 2 and
    // 3. The total counts every line, so 3 topics and 4 other lines give 7. The report cuts a
    // title to 40 characters, while the text keeps 78.
    EXPECT_EQ(run.output, header +
                              "*Length -  2 records\n"
                              "*Mass -  0 records\n" +
                              long_title.substr(0, 40) +
                              " -  2 records\n"
                              "\n"
                              "..total records:  7 \n"
                              "..total indexes:  3 \n"
                              "..completed\n");
    EXPECT_EQ(folder(), (std::vector<std::string>{"miv.ndx", "miv.txt"}));
    EXPECT_EQ(contents("miv.txt"), fixed_text({"*Length", "inches to centimetres", "", "*Mass",
                                               long_title.substr(0, 78), "", "Celsius"}));
    EXPECT_EQ(contents("miv.ndx"), "* 1       <\r\n* 4       <\r\n* 5       <\r\n");

    // What the viewer reads back: index lines to topic lines by record number.
    auto text_file = FixedRecordFile::open("MIV.TXT", kReferenceWidth);
    ASSERT_TRUE(text_file);
    auto entries = dos::read_lines("miv.ndx");
    // The size is checked before the second entry is used, so a short index ends the test instead
    // of being read past its end.
    ASSERT_TRUE(entries && entries->size() == 3);
    // The second index line holds 4, and record 4 of the fixed text is the *Mass line. This fails
    // if the index counts from another base or the records differ in length from what the reader
    // expects.
    RecordRead mass = text_file->read(decode_reference_entry((*entries)[1]));
    ASSERT_EQ(mass.status, RecordStatus::ok);
    EXPECT_TRUE(is_topic_line(mass.text));
    EXPECT_EQ(trim_trailing_blanks(topic_title(mass.text)), "Mass");

    // The fixed form is its own fixed form: the same text and index (the report shows the
    // titles as read, now padded).
    std::string text = contents("miv.txt");
    ToolRun again = run_tool("topgen", "MIV.TXT");
    EXPECT_EQ(again.status, 0);
    // The title now comes from a padded line, so it fills the 40 columns of the report: 5
    // characters of *Mass and 35 blanks.
    EXPECT_NE(again.output.find("\n*Mass" + std::string(35, ' ') + " -  0 records\n"),
              std::string::npos);
    EXPECT_EQ(contents("miv.txt"), text);
    EXPECT_EQ(contents("miv.ndx"), "* 1       <\r\n* 4       <\r\n* 5       <\r\n");
}

// The limit on lines is only a warning: the status stays 0 and the index is still written. *Big is
// record 1 and its 251 lines are records 2 to 252, so *Small must be indexed at 253.
TEST(Topgen, TopicBeyond250LinesIsWarnedAndStillIndexed) {
    TempDir dir;
    std::vector<std::string> lines{"*Big"};
    lines.insert(lines.end(), 251, "line");
    lines.push_back("*Small");
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(lines)));
    ToolRun run = run_tool("topgen", "miv.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, header +
                              "*Big -  251 records\a\a *** 250 max exceeded ***\n"
                              "*Small -  0 records\n"
                              "\n"
                              "..total records:  253 \n"
                              "..total indexes:  2 \n"
                              "..completed\n");
    EXPECT_EQ(contents("miv.ndx"), "* 1       <\r\n* 253     <\r\n");
}

// Leading lines belong to no topic but still take record numbers. With two of them ahead, *Area is
// record 3, and the total of 4 includes them.
TEST(Topgen, LinesAheadOfTheFirstTopicAreReportedApart) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines({"Reference text", "", "*Area", "acres"})));
    ToolRun run = run_tool("topgen", "miv.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, header +
                              "..lines outside any topic:  2 \n"
                              "*Area -  1 records\n"
                              "\n"
                              "..total records:  4 \n"
                              "..total indexes:  1 \n"
                              "..completed\n");
    EXPECT_EQ(contents("miv.ndx"), "* 3       <\r\n");

    // Without any topic the index is empty; an empty text reports nothing but the totals.
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines({"no topics", "here"})));
    EXPECT_EQ(run_tool("topgen", "miv.txt").output, header +
                                                        "..lines outside any topic:  2 \n"
                                                        "\n"
                                                        "..total records:  2 \n"
                                                        "..total indexes:  0 \n"
                                                        "..completed\n");
    EXPECT_EQ(contents("miv.ndx"), "");
    ASSERT_TRUE(dos::write_bytes("miv.txt", ""));
    EXPECT_EQ(run_tool("topgen", "miv.txt").output,
              header + "\n..total records:  0 \n..total indexes:  0 \n..completed\n");
}

// Unlike too many lines in a topic, too many topics is an error: status 1, and neither the text
// nor the index on disk may change. The first run leaves an index of one topic, so that an
// overwritten or deleted index would show.
TEST(Topgen, MoreThan250TopicsKeepsTheTextAndItsIndex) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines({"*One", "body"})));
    ASSERT_EQ(run_tool("topgen", "miv.txt").status, 0);
    const std::string index = contents("miv.ndx");

    std::vector<std::string> lines;
    for (int topic = 1; topic <= 251; ++topic) lines.push_back("*T" + std::to_string(topic));
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(lines)));
    ToolRun run = run_tool("topgen", "miv.txt");
    EXPECT_EQ(run.status, 1);
    // Only the end of the report is compared, since 250 topic lines come before it. It stops at
    // the totals, without the closing line of a completed run.
    EXPECT_TRUE(
        run.output.ends_with("*T251 -  0 records\n"
                             " \n"
                             "Error > max number of indexes exceeded.\n"
                             "        250 indexes is the max.\n"
                             "\n"
                             "..total records:  251 \n"
                             "..total indexes:  251 \n"));
    EXPECT_EQ(contents("miv.txt"), text_lines(lines));
    EXPECT_EQ(contents("miv.ndx"), index);
    EXPECT_EQ(folder(), (std::vector<std::string>{"miv.ndx", "miv.txt"}));

    // 250 topics are indexed.
    lines.pop_back();
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(lines)));
    EXPECT_EQ(run_tool("topgen", "miv.txt").status, 0);
    // Each index line takes 13 bytes: the star, a blank, the number padded to 8 columns, the
    // closing mark, then CR and LF.
    EXPECT_EQ(dos::file_length("miv.ndx"), 250u * 13u);
}

// No extension is added to the typed name: miv is processed although miv.txt lies beside it, and
// ref is not found although ref.txt exists. The files that were not named must keep their bytes.
TEST(Topgen, NameWithoutExtensionIsOpenedAsGiven) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv", text_lines({"*Only"})));
    ASSERT_TRUE(dos::write_bytes("miv.txt", "untouched"));
    ToolRun run = run_tool("topgen", "miv");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(contents("miv"), fixed_text({"*Only"}));
    EXPECT_EQ(contents("miv.ndx"), "* 1       <\r\n");
    EXPECT_EQ(contents("miv.txt"), "untouched");
    EXPECT_EQ(folder(), (std::vector<std::string>{"miv", "miv.ndx", "miv.txt"}));

    ASSERT_TRUE(dos::write_bytes("ref.txt", text_lines({"*Only"})));
    EXPECT_NE(run_tool("topgen", "ref").output.find("Error > file not found: REF\n"),
              std::string::npos);
    EXPECT_EQ(contents("ref.txt"), text_lines({"*Only"}));
}

TEST(Topgen, TheNameAsTypedComesFirstAndALinkedTextStaysLinked) {
    TempDir dir;
    // Both spellings must exist as separate files, so this test needs a file system that tells
    // case apart. Each stream is a temporary that closes at the end of its statement, so the text
    // is on disk before the tool runs.
    std::ofstream("miv.txt", std::ios::binary) << text_lines({"*Small"});
    std::ofstream("MIV.TXT", std::ios::binary) << text_lines({"*Big", "line"});
    ASSERT_EQ(run_tool("topgen", "miv.txt").status, 0);
    EXPECT_EQ(contents("miv.txt"), fixed_text({"*Small"}));
    EXPECT_EQ(contents("MIV.TXT"), text_lines({"*Big", "line"}));
    // With the other spelling and the old index gone, the checks below can only be met by the link
    // and by a newly written index.
    std::filesystem::remove("MIV.TXT");
    std::filesystem::remove("miv.ndx");

    std::filesystem::create_directory("ref");
    std::filesystem::rename("miv.txt", "ref/text.txt");
    std::filesystem::create_symlink("ref/text.txt", "miv.txt");
    ToolRun run = run_tool("topgen", "miv.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    // Replacing the text by renaming a new file over miv.txt would turn the link into a plain
    // file. The link must survive, with the fixed text in its target and the index beside the
    // link, not in ref.
    EXPECT_TRUE(std::filesystem::is_symlink("miv.txt"));
    EXPECT_EQ(contents("ref/text.txt"), fixed_text({"*Small"}));
    EXPECT_EQ(contents("miv.ndx"), "* 1       <\r\n");
    EXPECT_EQ(folder(), (std::vector<std::string>{"miv.ndx", "miv.txt", "ref"}));
}

// The same text is processed from both encodings, and the results must agree byte for byte.
// Literals are split after \xF8 because the C that follows is a hex digit and would be read as
// part of the escape.
TEST(Topgen, AUtf8TextGivesTheFileOfTheSameTextInCp437) {
    TempDir dir;
    // The second line is 78 characters in code page 437, more in UTF-8.
    const std::vector<std::string> cp437_text = {
        "*Temperature in \xF8"
        "C, lengths in \xE6m",
        std::string(70, '-') +
            " 5 \xEA \xF8"
            "C",
        "*Resistance (\xEA)", "ohms"};
    std::vector<std::string> utf8_text;
    for (const auto& line : cp437_text) utf8_text.push_back(cp437_to_utf8(line));
    std::ofstream("c.txt", std::ios::binary) << text_lines(cp437_text);
    std::ofstream("u.txt", std::ios::binary) << text_lines(utf8_text);
    std::ostringstream cp437_out, utf8_out;
    EXPECT_EQ(run_topgen("c.txt", cp437_out), 0);
    EXPECT_EQ(run_topgen("u.txt", utf8_out, ConsoleCharset::utf8), 0);
    EXPECT_EQ(contents("u.txt"), fixed_text(cp437_text));
    EXPECT_EQ(contents("u.txt"), contents("c.txt"));
    // The index holds record numbers, so it can only agree if the conversion neither adds nor
    // drops lines.
    EXPECT_EQ(contents("u.ndx"), contents("c.ndx"));
    // The titles in the console's character set, and a word on the conversion.
    EXPECT_EQ(utf8_out.str(), header +
                                  "*Temperature in °C, lengths in µm -  1 records\n"
                                  "*Resistance (Ω) -  1 records\n"
                                  "\n"
                                  "..turned from UTF-8 into code page 437: 3 lines\n"
                                  "..total records:  4 \n"
                                  "..total indexes:  2 \n"
                                  "..completed\n");
    // The code page 437 run prints its title bytes unchanged and goes straight to the totals,
    // without a conversion line. In the other run that line counts 3, as ohms is the same in both
    // encodings.
    EXPECT_NE(cp437_out.str().find("\n*Resistance (\xEA) -  1 records\n\n..total records:"),
              std::string::npos);
}

}  // namespace
}  // namespace miv::topgen
