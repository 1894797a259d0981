#include "convert/conversion_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace miv {
namespace {

const std::vector<data_record> kRecords = {
    {"degrees Celsius", "degrees Fahrenheit", "INTERNAL", 0, "temperature"},
    {"degrees Fahrenheit", "degrees Celsius", "INTERNAL", 0, "temperature"},
    {"Fahrenheit, degrees", "kelvins", "INTERNAL", 0, "temperature"},
    {"kilometres", "miles (statute)", "0.621371192237", .621371192237, "length"},
    {"miles (statute)", "kilometres", "1.609344", 1.609344, "length"},
    {"pounds", "kilograms", "0.45359237", .45359237, "mass"},
};

const char* const kSymbolList =
    "# symbol<TAB>unit\r\n"
    "km\tkilometres\r\n"
    "mi\tMiles (statute)\r\n"
    "lb\tpounds\r\n"
    "no tab here\r\n"
    "\tno symbol\r\n";

std::vector<std::size_t> found(const ConversionSearch& search, std::string_view text,
                               std::size_t limit = 250) {
    return search.find(text, limit).records;
}

TEST(ConversionSearch, NamesCategoriesAndSymbolsInAnyCase) {
    const ConversionSearch search(kRecords, read_symbol_list(kSymbolList));
    using V = std::vector<std::size_t>;
    // From-unit matches first, then those found by the To unit, each in the table's order.
    EXPECT_EQ(found(search, "fahr"), (V{1, 2, 0}));
    EXPECT_EQ(found(search, "FAHR"), (V{1, 2, 0}));
    EXPECT_EQ(found(search, "temperature"), (V{0, 1, 2}));
    EXPECT_EQ(found(search, "km"), (V{3, 4}));  // by the symbol of kilometres
    EXPECT_EQ(found(search, "MI"), (V{4, 3}));  // "miles" names, and "mi" of miles (statute)
    EXPECT_EQ(found(search, "lb"), (V{5}));
    EXPECT_EQ(found(search, "s c"), (V{0, 1}));  // "degrees Celsius", across a blank
    EXPECT_EQ(found(search, "xyz"), V{});
    // A match never runs from one name into the next.
    EXPECT_EQ(found(search, "fahrenheit degrees"), V{});
    EXPECT_EQ(found(search, "").size(), kRecords.size());
}

TEST(ConversionSearch, TheLimitKeepsTheFirstAndCountsThemAll) {
    const ConversionSearch search(kRecords, {});
    const SearchMatches matches = search.find("e", 4);
    EXPECT_EQ(matches.records, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(matches.total, 5u);                 // pounds to kilograms, in mass, has no "e"
    EXPECT_EQ(search.find("km", 250).total, 0u);  // no symbol list: symbols find nothing
}

}  // namespace
}  // namespace miv
