/*
 * Checks that a reference line becomes 78 columns plus the end marker, and that a "*" in the first
 * column makes it a topic whose title is the rest.
 */
#include "formats/reference_record.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

TEST(ReferenceLine, KeepsSeventyEightColumnsWithoutTrailingBlanks) {
    struct Case {
        std::string line;
        std::string text;
    };
    // Every text is padded back to 78 columns; where a line is cut after a blank, as in the "
    // tail" case, that blank is kept.
    const Case cases[] = {
        {"", std::string(78, ' ')},
        {"    ", std::string(78, ' ')},
        {"*Length   ", "*Length" + std::string(71, ' ')},
        {std::string(100, 'x'), std::string(78, 'x')},
        {std::string(77, 'x') + " tail", std::string(77, 'x') + " "},
        {"a\tb", "a\tb" + std::string(75, ' ')},  // a tab is one character
    };
    for (const auto& c : cases) {
        std::string record = encode_reference_line(c.line);
        EXPECT_EQ(record, c.text + "<\r\n");
        // The fixed form is its own fixed form.
        EXPECT_EQ(encode_reference_line(record.substr(0, 79)), record);
    }
}

TEST(ReferenceLine, TopicTitleIsColumnsTwoTo78) {
    std::string line = encode_reference_line("*Length").substr(0, 78);
    EXPECT_TRUE(is_topic_line(line));
    EXPECT_EQ(topic_title(line), "Length" + std::string(71, ' '));
    EXPECT_FALSE(is_topic_line(" *Length"));
    EXPECT_FALSE(is_topic_line(""));
    EXPECT_EQ(topic_title("*"), "");
}

}  // namespace
}  // namespace miv
