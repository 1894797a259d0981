/*
 * Checks the shipped reference text and the banner, both as they stand in the source folder and as
 * the build leaves them. The source checks cover line widths, topic sizes and character codes. The
 * rest work on the fixed form and index from one shared indexer run: they walk it record by
 * record, compare it with the build's copies, and open its topics through the reference reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/shipped_files.h"
#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/files/dos_files.h"
#include "reference/reference_text.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

// The function-local static runs topgen on the first call only; later calls in the same process
// share that result.
const shipped::Prepared& reference() {
    static const shipped::Prepared prepared = shipped::prepare_reference("miv.txt");
    return prepared;
}

TEST(ShippedReference, GoesThroughTheIndexerWithNoTopicBeyondTheLimit) {
    EXPECT_TRUE(reference().succeeded) << reference().console;
    EXPECT_EQ(shipped::error_lines(reference().console), std::vector<std::string>{});
    EXPECT_EQ(reference().console.find(" *** 250 max exceeded ***"), std::string::npos);
}

TEST(ShippedReference, SourceLinesFitTheScreenAndTopicsTheViewer) {
    auto lines = shipped::lines_of(shipped::read_source("miv.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(is_topic_line(lines.front())) << "text ahead of the first topic is never shown";
    int topics = 0, body = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kReferenceWidth) << "line " << i + 1;
        if (is_topic_line(lines[i])) {
            ++topics;
            body = 0;
        } else {
            // Counts the lines since the last topic line, before comparing: the 250th body line
            // passes and the 251st fails.
            EXPECT_LE(++body, 250) << "line " << i + 1;
        }
    }
    EXPECT_GE(topics, 12);
    EXPECT_LE(topics, 250);
}

TEST(ShippedReference, GivesTheDefiningConstantsOfTheSiExactly) {
    const std::string text = shipped::read_source("miv.txt");
    // The blanks around each value make it match as a whole word, so 1683 would not pass for 683.
    for (const char* value : {" 9192631770 ", " 299792458 ", " 6.62607015E-34 ",
                              " 1.602176634E-19 ", " 1.380649E-23 ", " 6.02214076E23 ", " 683 "})
        EXPECT_NE(text.find(value), std::string::npos) << value;
}

TEST(ShippedReference, IsWrittenInCodePage437) {
    // ASCII, and the few symbols of the screen (» π µ ÷ ° √ ²) as their code page 437 bytes; a
    // text saved as UTF-8 would show other bytes (0xC2 0xBB for »).
    const std::string symbols = "\xAF\xE3\xE6\xF6\xF8\xFB\xFD";
    for (char c : shipped::read_source("miv.txt")) {
        // Where char is signed, byte 0xAF is -81 and would pass for ASCII without the cast.
        if (static_cast<unsigned char>(c) < 0x80) continue;
        EXPECT_NE(symbols.find(c), std::string::npos)
            << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
}

TEST(ShippedReference, IndexPointsAtEveryTopicLineOfTheFixedForm) {
    const std::string& text = reference().text;
    const std::string& index = reference().index;
    // Whole records only: the substr calls below rely on it to stay inside the text.
    ASSERT_EQ(text.size() % kReferenceRecordLength, 0u);
    std::vector<long> topic_lines;
    for (std::size_t at = 0; at < text.size(); at += kReferenceRecordLength) {
        ASSERT_EQ(text.substr(at + kReferenceWidth, 3), "<\r\n") << "record at byte " << at;
        // Record numbers count from 1: a topic line that starts two record lengths into the text
        // is record 3.
        if (is_topic_line(text.substr(at, kReferenceWidth)))
            topic_lines.push_back(static_cast<long>(at / kReferenceRecordLength + 1));
    }
    // One entry per topic line. This must stop the test on a mismatch, as substr throws once its
    // start lies past the end of the index.
    ASSERT_EQ(index.size(), topic_lines.size() * kIndexRecordLength);
    for (std::size_t k = 0; k < topic_lines.size(); ++k)
        EXPECT_EQ(decode_reference_entry(index.substr(k * kIndexRecordLength, kIndexWidth)),
                  topic_lines[k]);
}

TEST(ShippedReference, TheBuildLeavesTheFixedFormAndItsIndexForTheDemoFolder) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(shipped::read_built("miv.txt") == reference().text);
    EXPECT_TRUE(shipped::read_built("miv.ndx") == reference().index);
}

TEST(ShippedReference, EveryTopicOpensInTheViewer) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.txt", reference().text));
    ASSERT_TRUE(dos::write_bytes("miv.ndx", reference().index));
    const ReferenceNames names;
    const std::vector<std::string> titles = read_topic_titles(names);
    ASSERT_FALSE(titles.empty());
    // Topics are asked for from 1, while the titles vector counts from 0.
    for (std::size_t k = 1; k <= titles.size(); ++k) {
        const Topic topic = read_topic(names, static_cast<long>(k));
        EXPECT_EQ(topic.title, titles[k - 1]);
        EXPECT_NE(topic.title.find_first_not_of(' '), std::string::npos) << "topic " << k;
        EXPECT_FALSE(topic.lines.empty()) << topic.title;
    }
}

TEST(ShippedBanner, IsTwentyFourScreenRowsOfCodePage437) {
    std::string banner = shipped::read_source("miv.ban");
    auto rows = shipped::lines_of(banner);
    ASSERT_EQ(rows.size(), 24u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 80u) << row;  // UTF-8 would be wider
    // 80 characters plus CR LF make 82 bytes a row, 1968 in all. The row checks alone would miss
    // bare LF endings, which give 1944, because lines_of accepts them too.
    EXPECT_EQ(banner.size(), 24u * 82);                              // every line ends CR LF
    EXPECT_EQ(static_cast<unsigned char>(banner[0]), 0xC9);          // the frame's corner
    EXPECT_NE(banner.find("1.4"), std::string::npos);
    EXPECT_NE(banner.find("key"), std::string::npos);
    EXPECT_TRUE(shipped::read_built("miv.ban") == banner);
}

}  // namespace
}  // namespace miv
