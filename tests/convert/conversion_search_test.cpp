#include "convert/conversion_search.h"

#include <gtest/gtest.h>

#include <optional>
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

// A unit model as miv.unt writes one: name, kind, dimension, size, offset, prefixes, other
// names, symbols. Kilometres have no line of their own: km is k and m.
UnitModel model(const std::string& lines) {
    std::string error;
    std::optional<UnitModel> read = read_unit_model(lines, error);
    EXPECT_TRUE(read) << error;
    return read.value_or(UnitModel());
}

const std::string kModel =
    "degrees Celsius\ttemperature\tK\t1\t27315/100\t-\tCelsius, degrees|Celsius\tC|degC\n"
    "degrees Fahrenheit\ttemperature\tK\t5/9\t45967/100\t-\tFahrenheit, degrees|Fahrenheit\t"
    "F|degF\n"
    "kelvins\ttemperature\tK\t1\t0\t-\tkelvin\tK\n"
    "metres\tlength\tm\t1\t0\tsi\tmeter\tm\n"
    "miles (statute)\tlength\tm\t201168/125\t0\t-\tmile\tmi\n"
    "pounds\tmass\tkg\t45359237/100000000\t0\t-\tpound\tlb\n"
    "kilograms\tmass\tkg\t1\t0\t-\t-\tkg|kilo\n";

std::vector<std::size_t> found(const ConversionSearch& search, std::string_view text,
                               std::size_t limit = 250) {
    return search.find(text, limit).records;
}

using V = std::vector<std::size_t>;

TEST(ConversionSearch, NamesCategoriesAndSymbols) {
    const ConversionSearch search(kRecords, model(kModel));
    // A From unit that starts with it first, then one that holds it, then the To unit, each
    // in the table's order.
    EXPECT_EQ(found(search, "fahr"), (V{2, 1, 0}));
    EXPECT_EQ(found(search, "FAHR"), (V{2, 1, 0}));
    EXPECT_EQ(found(search, "temperature"), (V{0, 1, 2}));
    EXPECT_EQ(found(search, "km"), (V{3, 4}));  // kilometres, as k and m
    EXPECT_EQ(found(search, "KM"), (V{3, 4}));  // no symbol KM: km is the one it can be
    EXPECT_EQ(found(search, "MI"), (V{4, 3}));  // "miles" names, in any case
    EXPECT_EQ(found(search, "lb"), (V{5}));
    EXPECT_EQ(found(search, "meter"), V{});      // metres, but no record has them
    EXPECT_EQ(found(search, "s c"), (V{0, 1}));  // "degrees Celsius", across a blank
    EXPECT_EQ(found(search, "xyz"), V{});
    // A match never runs from one name into the next: "fahrenheit degrees" is found only as
    // two parts, From by the first and To by the second.
    EXPECT_EQ(found(search, "fahrenheit degrees"), V{1});
    EXPECT_EQ(found(search, "").size(), kRecords.size());
}

// A symbol finds its unit in its case, as miv -c reads it: m is milli, M mega; one that is no
// unit's in its case finds the unit it names in another only when that is one unit.
TEST(ConversionSearch, SymbolsThatDifferOnlyInCaseFindDifferentUnits) {
    const std::vector<data_record> records = {
        {"milliwatts", "watts", "0.001", .001, "power"},
        {"megawatts", "watts", "1000000", 1e6, "power"},
        {"megabits", "bits", "1000000", 1e6, "data"},
        {"megabytes", "bits", "8000000", 8e6, "data"},
        {"megagrams", "grams", "1000000", 1e6, "mass"},
        {"milligrams", "grams", "0.001", .001, "mass"},
        {"kilocalories", "calories", "1000", 1000, "energy"},
    };
    const ConversionSearch search(records,
                                  model("watts\tpower\tm2 kg s-3\t1\t0\tsi\t-\tW\n"
                                        "bits\tdata\tbit\t1\t0\tbin\t-\tbit|b\n"
                                        "bytes\tdata\tbit\t8\t0\tbin\t-\tB|byte\n"
                                        "grams\tmass\tkg\t1/1000\t0\tsi\t-\tg\n"
                                        "calories\tenergy\tm2 kg s-2\t523/125\t0\tsi\t-\tcal\n"
                                        "kilocalories\tenergy\tm2 kg s-2\t4184\t0\t-\t-\t"
                                        "Cal|kcal\n"));
    const struct {
        const char* text;
        V records;
    } cases[] = {
        {"mW", {0}}, {"MW", {1}}, {"mw", {0, 1}},  // neither in its case: both are candidates
        {"Mb", {2}}, {"MB", {3}}, {"Mg", {4}},    {"mg", {5}}, {"kcal", {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(found(search, c.text), c.records);
    }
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
    const ConversionSearch search(records, model("miles\tlength\tm\t201168/125\t0\t-\t-\tmi\n"));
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
    const ConversionSearch search(records, model("miles\tlength\tm\t201168/125\t0\t-\t-\tmi\n"
                                                 "metres\tlength\tm\t1\t0\tsi\t-\tm\n"
                                                 "feet\tlength\tm\t381/1250\t0\t-\tfoot\tft\n"));
    EXPECT_EQ(found(search, "feet ce"), (V{5, 0}));  // names that start with the parts first
    EXPECT_EQ(found(search, "ft m"), (V{1, 5}));
    EXPECT_EQ(found(search, "FT M"), (V{1, 5}));  // names in any case: "feet", "metres"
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
    const ConversionSearch search(records, model(kModel));
    EXPECT_EQ(found(search, "ms ma"), V{});  // kilograms | mass
    EXPECT_EQ(found(search, "g k"), V{});    // kg | kilo
    EXPECT_EQ(found(search, "ms"), V{0});    // each part alone is there
    EXPECT_EQ(found(search, "kilo"), V{0});
}

TEST(ConversionSearch, TheLimitKeepsTheFirstAndCountsThemAll) {
    const ConversionSearch search(kRecords, UnitModel());
    const SearchMatches matches = search.find("e", 4);
    EXPECT_EQ(matches.records, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(matches.total, 5u);                 // pounds to kilograms, in mass, has no "e"
    EXPECT_EQ(search.find("km", 250).total, 0u);  // no unit model: symbols find nothing
}

}  // namespace
}  // namespace miv
