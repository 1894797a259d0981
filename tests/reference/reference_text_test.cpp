#include "reference/reference_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"
#include "tools/topgen/topgen.h"

namespace miv {
namespace {

const std::vector<std::string> kMaintenance = {
    "..reference file maintainance required",
    "..please run the utility program as shown below:",
    "",
    "     TOPGEN  miv.txt",
};

std::vector<std::string> too_many(const char* which) {
    return {"Error > Internal array max exceeded in file: miv.txt", "",
            std::string("The max is 250 window records. ") + which};
}

// Writes miv.txt from source lines and runs our own topgen on it.
void make_reference(const std::vector<std::string>& lines) {
    ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(lines)));
    std::ostringstream console;
    ASSERT_EQ(topgen::run_topgen("miv.txt", console), 0) << console.str();
}

std::string title(const std::string& text) {
    std::string padded = text;
    padded.resize(77, ' ');
    return padded;
}

std::string line(const std::string& text) {
    std::string padded = text;
    padded.resize(78, ' ');
    return padded;
}

template <typename F>
std::vector<std::string> stop_lines(F&& f) {
    try {
        f();
    } catch (const FatalStop& stop) {
        return stop.lines();
    }
    ADD_FAILURE() << "no stop";
    return {};
}

const ReferenceNames names;

struct SmallReference : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        make_reference({"lines before any topic are never shown", "*Length", "1 inch = 2.54 cm", "",
                        "*Empty", "*Mass", "1 lb = 0.45359237 kg"});
    }
};

TEST_F(SmallReference, TitlesComeFromTheIndexAndTopicsFromTheirLines) {
    EXPECT_EQ(read_topic_titles(names),
              (std::vector<std::string>{title("Length"), title("Empty"), title("Mass")}));

    Topic length = read_topic(names, 1);
    EXPECT_EQ(length.title, title("Length"));
    EXPECT_EQ(length.lines, (std::vector<std::string>{line("1 inch = 2.54 cm"), line("")}));

    // A topic line followed at once by the next one: its title and no lines.
    Topic empty = read_topic(names, 2);
    EXPECT_EQ(empty.title, title("Empty"));
    EXPECT_TRUE(empty.lines.empty());

    // The last topic runs to the end of the text.
    EXPECT_EQ(read_topic(names, 3).lines, std::vector<std::string>{line("1 lb = 0.45359237 kg")});
}

TEST_F(SmallReference, ATextEditedAfterTopgenStopsWithTheMaintenanceMessage) {
    // One short line inserted by an editor moves every record after it by a part of a record.
    std::string text = contents("miv.txt");
    text.insert(text.find("*Empty"), "a note\r\n");
    ASSERT_TRUE(dos::write_bytes("miv.txt", text));
    EXPECT_EQ(stop_lines([] { read_topic_titles(names); }), kMaintenance);
    EXPECT_EQ(stop_lines([] { read_topic(names, 3); }), kMaintenance);
    // The topic before it too, as soon as its body runs into the moved records.
    EXPECT_EQ(stop_lines([] { read_topic(names, 1); }), kMaintenance);
}

TEST_F(SmallReference, AMissingIndexStopsWithTheMaintenanceMessage) {
    ASSERT_TRUE(dos::remove_file("miv.ndx"));
    EXPECT_EQ(stop_lines([] { read_topic_titles(names); }), kMaintenance);
    EXPECT_EQ(stop_lines([] { read_topic(names, 1); }), kMaintenance);
}

TEST_F(SmallReference, AnEntryWithoutARecordNumberIsABlankTopic) {
    ASSERT_TRUE(dos::append_bytes("miv.ndx", "*abc      <\r\n"));
    auto titles = read_topic_titles(names);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[3], "");  // no record number at all
    for (long k : {4L, 5L}) {  // 5: no such index record
        Topic topic = read_topic(names, k);
        EXPECT_EQ(topic.title, "") << k;
        EXPECT_TRUE(topic.lines.empty()) << k;
    }
}

TEST_F(SmallReference, AnEntryPastTheEndOfTheTextStopsForMaintenance) {
    // A text cut short after TOPGEN ran: its index still names the topics that were cut off.
    std::string text = contents("miv.txt");
    ASSERT_TRUE(dos::write_bytes("miv.txt", text.substr(0, text.find("*Mass"))));
    EXPECT_EQ(stop_lines([] { read_topic_titles(names); }), kMaintenance);
    EXPECT_EQ(stop_lines([] { read_topic(names, 3); }), kMaintenance);
    // The topics still inside the text read as before.
    EXPECT_EQ(read_topic(names, 2).title, title("Empty"));
}

TEST(ReferenceText, AnEmptyIndexListsNoTopics) {
    TempDir dir;
    make_reference({"no topic line in this text"});
    ASSERT_EQ(contents("miv.ndx"), "");
    EXPECT_TRUE(read_topic_titles(names).empty());
}

TEST(ReferenceText, RecordsPastTheEndOrBeforeTheFirstAreTheEndOfTheText) {
    TempDir dir;
    make_reference({"*One", "body"});
    // A trailing end-of-file byte: the count is fractional, the last whole record still reads.
    ASSERT_TRUE(dos::append_bytes("miv.txt", "\x1a"));
    auto text = FixedRecordFile::open("miv.txt", 78);
    ASSERT_TRUE(text);
    struct Case {
        long number;
        bool end;
        std::string text;
    };
    for (const Case& c : {Case{-1, true, ""}, Case{0, true, ""}, Case{1, false, line("*One")},
                          Case{2, false, line("body")}, Case{3, true, ""}}) {
        ReferenceRecord record = read_reference_record(*text, c.number, "miv.txt");
        EXPECT_EQ(record.end_of_text, c.end) << c.number;
        EXPECT_EQ(record.text, c.text) << c.number;
    }
}

TEST(ReferenceText, TwoHundredFiftyTopicsAndLinesAreTheLimit) {
    TempDir dir;
    std::vector<std::string> lines;
    for (int k = 1; k <= 250; ++k) lines.push_back("*topic " + std::to_string(k));
    for (int k = 1; k <= 250; ++k) lines.push_back("line " + std::to_string(k));
    make_reference(lines);
    EXPECT_EQ(read_topic_titles(names).size(), 250u);
    EXPECT_EQ(read_topic(names, 250).lines.size(), 250u);

    lines.push_back("line 251");
    make_reference(lines);
    EXPECT_EQ(stop_lines([] { read_topic(names, 250); }), too_many("(ref.2)"));
    EXPECT_EQ(read_topic(names, 249).lines.size(), 0u);

    // topgen refuses a 251st topic; an index may still list one.
    ASSERT_TRUE(dos::append_bytes("miv.ndx", "* 1       <\r\n"));
    EXPECT_EQ(stop_lines([] { read_topic_titles(names); }), too_many("(ref.1)"));
}

}  // namespace
}  // namespace miv
