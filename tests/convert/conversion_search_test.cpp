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
    // A From unit that starts with it first, then one that holds it, then the To unit, each
    // in the table's order.
    EXPECT_EQ(found(search, "fahr"), (V{2, 1, 0}));
    EXPECT_EQ(found(search, "FAHR"), (V{2, 1, 0}));
    EXPECT_EQ(found(search, "temperature"), (V{0, 1, 2}));
    EXPECT_EQ(found(search, "km"), (V{3, 4}));  // by the symbol of kilometres
    EXPECT_EQ(found(search, "MI"), (V{4, 3}));  // "miles" names, and "mi" of miles (statute)
    EXPECT_EQ(found(search, "lb"), (V{5}));
    EXPECT_EQ(found(search, "s c"), (V{0, 1}));  // "degrees Celsius", across a blank
    EXPECT_EQ(found(search, "xyz"), V{});
    // A match never runs from one name into the next: "fahrenheit degrees" is found only as
    // two parts, From by the first and To by the second.
    EXPECT_EQ(found(search, "fahrenheit degrees"), V{1});
    EXPECT_EQ(found(search, "").size(), kRecords.size());
}

// Ranked by where the text is: From unit at its start (name or symbol), in it, To unit,
// category.
TEST(ConversionSearch, RanksByWhereTheTextIs) {
    const std::vector<data_record> records = {
        {"nautical miles", "kilometres", "1.852", 1.852, "length"},
        {"square miles", "acres", "640", 640, "area"},
        {"kilometres", "miles", "0.621371192237", .621371192237, "length"},
        {"miles", "feet", "5280", 5280, "length"},
        {"grams", "ounces", "0.03527396195", .03527396195, "miles of mass"},
        {"yards", "metres", "0.9144", .9144, "length"},
    };
    const ConversionSearch search(records, read_symbol_list("mi\tmiles\r\n"));
    using V = std::vector<std::size_t>;
    EXPECT_EQ(found(search, "mile"), (V{3, 0, 1, 2, 4}));
    EXPECT_EQ(found(search, "mi"), (V{3, 0, 1, 2, 4}));  // miles by its symbol too
    EXPECT_EQ(found(search, "metres"), (V{2, 0, 5}));
}

// Two parts at a blank, when nothing holds the whole text: From by the first, To by the second
// (a name or a symbol each), never the other way round.
TEST(ConversionSearch, TwoWordsAreFromAndTo) {
    const std::vector<data_record> records = {
        {"cubic feet", "cubic centimetres", "28316.846592", 28316.846592, "volume"},
        {"feet", "metres", "0.3048", .3048, "length"},
        {"centimetres", "feet", "0.03280839895", .03280839895, "length"},
        {"miles", "kilometres", "1.609344", 1.609344, "length"},
        {"degrees Celsius", "degrees Fahrenheit", "INTERNAL", 0, "temperature"},
        {"feet", "centimetres", "30.48", 30.48, "length"},
    };
    const ConversionSearch search(records,
                                  read_symbol_list("mi\tmiles\r\nkm\tkilometres\r\nft\tfeet\r\n"));
    using V = std::vector<std::size_t>;
    EXPECT_EQ(found(search, "feet ce"), (V{5, 0}));  // names that start with the parts first
    EXPECT_EQ(found(search, "FT M"), (V{1, 5}));
    EXPECT_EQ(found(search, "mi km"), V{3});
    EXPECT_EQ(found(search, "km mi"), V{});
    EXPECT_EQ(found(search, "degrees c degrees f"), V{4});  // at whichever blank fits
    // One name holding the whole text wins over the parts.
    EXPECT_EQ(found(search, "s c"), V{4});
    EXPECT_EQ(search.find("mi km", 250).total, 1u);
}

// What is searched is each name and symbol on its own: a text that would only be found across
// the To unit and the category, or across two symbols of one unit, finds nothing.
TEST(ConversionSearch, NeverAcrossTwoFields) {
    const std::vector<data_record> records = {
        {"pounds", "kilograms", "0.45359237", .45359237, "mass"},
    };
    const ConversionSearch search(records, read_symbol_list("kg\tkilograms\r\n"
                                                            "kilo\tkilograms\r\n"
                                                            "lb\tpounds\r\n"));
    using V = std::vector<std::size_t>;
    EXPECT_EQ(found(search, "ms ma"), V{});  // kilograms | mass
    EXPECT_EQ(found(search, "g k"), V{});    // kg | kilo
    EXPECT_EQ(found(search, "ms"), V{0});    // each part alone is there
    EXPECT_EQ(found(search, "kilo"), V{0});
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
