/*
 * Turns CP437 bytes into UTF-8 for a UTF-8 console, leaving bell and tab alone; a CP437 console
 * gets them unchanged.
 */
#include "platform/text/console_charset.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(ConsoleCharset, Cp437TextIsShownInTheConsolesCharacterSet) {
    const std::string cp437 =
        "\xF8"
        "C \xE6m\a\t";
    EXPECT_EQ(console_text(cp437, ConsoleCharset::utf8), "°C µm\a\t");
    EXPECT_EQ(console_text(cp437, ConsoleCharset::cp437), cp437);
}

}  // namespace
}  // namespace miv
