/*
 * Checks that a symbol list yields its usable entries in file order, with blanks around symbol and
 * unit trimmed.
 */
#include "formats/symbol_list.h"

#include <gtest/gtest.h>

namespace miv {
namespace {

TEST(SymbolList, EntriesAsWrittenCommentsAndBrokenLinesLeftOut) {
    const auto symbols = read_symbol_list(
        "# symbol<TAB>unit\r\n"
        "km\tkilometres\r\n"
        " mi \t Miles (statute) \n"
        "\n"
        "no tab here\r\n"
        "\tno symbol\r\n"
        "x\t \r\n"
        "lb\tpounds");
    // Asserted first, since the indexing below needs three entries; the last line counts without a
    // line end.
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[0].symbol, "km");
    EXPECT_EQ(symbols[1].symbol, "mi");
    EXPECT_EQ(symbols[1].unit, "Miles (statute)");
    EXPECT_EQ(symbols[2].unit, "pounds");
    EXPECT_TRUE(read_symbol_list("").empty());
}

}  // namespace
}  // namespace miv
