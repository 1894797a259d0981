/*
 * Checks the shipped conversion tables after sorting and indexing, and their factors against exact
 * definitions. Each table is prepared and decoded on first use, then kept in a cache that the
 * tests share. The parameterized tests apply the same rules to each table: field layout, letter
 * groups against the index, inverse pairs, temperature formulas and the build's copies. The
 * remaining tests look at the breadth of the default table and compare selected factors with
 * values computed here from SI definitions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/shipped_files.h"
#include "formats/data_record.h"
#include "formats/index_entry.h"

namespace miv {
namespace {

using shipped::Prepared;

// records and letters run in parallel, one entry for each record that decoded. Undecodable records
// are left out of both, so position i matches record i + 1 of the file only while undecodable is
// 0.
struct Table {
    Prepared prepared;
    std::vector<data_record> records;
    std::vector<int> letters;  // letter number of each record
    std::size_t undecodable = 0;
};

// Each table is sorted and indexed once for the whole suite.
const Table& table(const std::string& name) {
    // References handed out stay valid as more tables are added, because std::map does not move
    // its elements on insertion.
    static std::map<std::string, Table> tables;
    auto found = tables.find(name);
    if (found != tables.end()) return found->second;
    Table t;
    t.prepared = shipped::prepare_table(name);
    const std::string& bytes = t.prepared.text;
    // A partial record at the end is not decoded here; the column test catches it by checking that
    // the size is a multiple of the record length.
    for (std::size_t at = 0; at + kDataRecordLength <= bytes.size(); at += kDataRecordLength) {
        auto record = decode_data_record(std::string_view(bytes).substr(at, kDataWidth));
        if (!record) {
            ++t.undecodable;
            continue;
        }
        t.letters.push_back(letter_number(record->from_unit));
        t.records.push_back(*record);
    }
    // The move comes after the last use of bytes, which refers into t.
    return tables.emplace(name, std::move(t)).first->second;
}

// The scale a temperature unit name names; the word found last wins, as in the formulas.
std::string scale_name(const std::string& unit) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char c : unit) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string scale;
    // The order that counts is the order of this list, not the position in the name: a name
    // holding both kelvin and celsius gives kelvin. A name with none of the words gives an empty
    // string. Interval units such as Fahrenheit steps also match, so a scale alone does not mark a
    // formula record.
    for (const char* word : {"celsius", "fahrenheit", "kelvin", "rankine"})
        if (lower.find(word) != std::string::npos) scale = word;
    return scale;
}

// The parameter is the file name of a table, with its extension.
class ShippedTable : public testing::TestWithParam<std::string> {};

TEST_P(ShippedTable, GoesThroughTheSorterAndTheIndexerWithoutAnErrorLine) {
    const Prepared& prepared = table(GetParam()).prepared;
    EXPECT_TRUE(prepared.succeeded) << prepared.console;
    EXPECT_EQ(shipped::error_lines(prepared.console), std::vector<std::string>{});
    EXPECT_NE(prepared.console.find("..sort completed"), std::string::npos);
    EXPECT_NE(prepared.console.find("..completed"), std::string::npos);
}

TEST_P(ShippedTable, EveryRecordHoldsItsFourFieldsInTheirColumns) {
    const Table& t = table(GetParam());
    const std::string& bytes = t.prepared.text;
    ASSERT_FALSE(bytes.empty());
    // Stops the test on a partial record, so that the loop over record ends below stays within the
    // text.
    ASSERT_EQ(bytes.size() % kDataRecordLength, 0u);
    EXPECT_EQ(t.undecodable, 0u);
    for (std::size_t at = 0; at < bytes.size(); at += kDataRecordLength)
        ASSERT_EQ(bytes.substr(at + kDataWidth, 3), "<\r\n") << "record at byte " << at;
    for (char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the tables are ASCII";
    for (const auto& r : t.records) {
        SCOPED_TRACE(r.from_unit + " -> " + r.to_unit);
        EXPECT_FALSE(r.to_unit.empty());
        EXPECT_FALSE(r.category.empty());
        // A name that ran past its width would show up in the next field.
        EXPECT_EQ(r.to_unit.find("  "), std::string::npos);
        EXPECT_EQ(r.category.find("  "), std::string::npos);
        // Formula records carry no factor to check here; only the others must have a finite one
        // above zero.
        if (is_formula(r)) continue;
        EXPECT_TRUE(std::isfinite(r.factor) && r.factor > 0) << r.factor_text;
    }
}

TEST_P(ShippedTable, LetterGroupsAscendStayWithinTheLimitAndAreIndexed) {
    const Table& t = table(GetParam());
    const std::string& index = t.prepared.index;
    // The index has one entry for each letter A to Z, even for letters without records, so its
    // size does not depend on the table.
    ASSERT_EQ(index.size(), 26 * kIndexRecordLength);
    std::map<int, long> first;
    std::map<int, int> count;
    for (std::size_t i = 0; i < t.letters.size(); ++i) {
        int letter = t.letters[i];
        ASSERT_TRUE(letter >= 1 && letter <= 26) << t.records[i].from_unit;
        if (i > 0) {
            // Equal letters may follow each other; only a step back fails. The index keeps just
            // the start of each group, so a letter's records must lie together.
            ASSERT_GE(letter, t.letters[i - 1]) << t.records[i].from_unit;
        }
        // try_emplace leaves an existing entry alone, so the first record of a letter stays. With
        // letters 1, 1, 3 the map ends up holding 1 for A and 3 for C.
        first.try_emplace(letter, static_cast<long>(i + 1));
        ++count[letter];
    }
    for (const auto& [letter, n] : count) {
        // '@' comes right before 'A' in ASCII, so letter 1 prints as A and 26 as Z.
        EXPECT_LE(n, 250) << char('@' + letter);
    }
    for (int letter = 1; letter <= 26; ++letter) {
        // Letter 3 is read from two index record lengths into the file. A letter without records
        // must hold kNoRecord there.
        auto entry = decode_index_entry(
            std::string_view(index).substr((letter - 1) * kIndexRecordLength, kIndexWidth));
        auto start = first.find(letter);
        EXPECT_EQ(entry.first_record, start == first.end() ? kNoRecord : start->second)
            << char('@' + letter);
    }
}

// A pair whose small factor the field cannot hold to 12 digits (feet to miles is
// .000189393939...) is offered in its large direction only: Tab turns it round exactly.
TEST_P(ShippedTable, EveryConversionIsOfferedTheOtherWayRoundWithTheInverseFactor) {
    const Table& t = table(GetParam());
    // Points into the cached records, which stay in place for the rest of the run.
    std::map<std::pair<std::string, std::string>, const data_record*> by_units;
    for (const auto& r : t.records) {
        // emplace reports false when the pair of units is already there, which makes a duplicate
        // conversion a failure.
        EXPECT_TRUE(by_units.emplace(std::pair(r.from_unit, r.to_unit), &r).second)
            << "twice: " << r.from_unit << " -> " << r.to_unit;
    }
    for (const auto& r : t.records) {
        SCOPED_TRACE(r.from_unit + " -> " + r.to_unit);
        auto back = by_units.find(std::pair(r.to_unit, r.from_unit));
        if (back == by_units.end()) {
            // A formula must exist in both directions. A factor may stand alone only if it is
            // above 1: miles to feet at 5280 passes without a partner, feet to miles would not.
            EXPECT_FALSE(is_formula(r));
            EXPECT_GT(r.factor, 1.0) << "only the large direction goes one way";
            continue;
        }
        const data_record& other = *back->second;
        // Both directions must be of the same kind before their factors can be multiplied.
        ASSERT_EQ(is_formula(r), is_formula(other));
        EXPECT_EQ(r.category, other.category);
        if (!is_formula(r)) {
            // The product shows how well both printed factors were rounded. With 60 one way and
            // .0166666666667 the other it is 1.000000000002, which is off by 2e-12 and fails, so
            // the small factor needs more digits.
            EXPECT_NEAR(r.factor * other.factor, 1.0, 1e-12)
                << r.factor_text << " and " << other.factor_text;
        }
    }
}

TEST_P(ShippedTable, FormulaRecordsNameTwoDifferentTemperatureScales) {
    for (const auto& r : table(GetParam()).records) {
        std::string from = scale_name(r.from_unit), to = scale_name(r.to_unit);
        // Plain factor records are passed over, since their units need not name a scale. For a
        // formula, an empty or repeated scale would leave no conversion to choose.
        if (is_formula(r)) {
            EXPECT_FALSE(from.empty()) << r.from_unit;
            EXPECT_FALSE(to.empty()) << r.to_unit;
            EXPECT_NE(from, to) << r.from_unit << " -> " << r.to_unit;
        }
    }
}

TEST_P(ShippedTable, TheBuildLeavesTheSortedTableAndItsIndexForTheDemoFolder) {
    const Prepared& prepared = table(GetParam()).prepared;
    // Same cut at the first dot as the prepare functions use for the index name, so metric.dat
    // looks for metric.ndx.
    const std::string base = GetParam().substr(0, GetParam().find('.'));
    EXPECT_TRUE(shipped::read_built(GetParam()) == prepared.text);
    EXPECT_TRUE(shipped::read_built(base + ".ndx") == prepared.index);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedTable,
                         testing::Values("metric.dat", "metric1.dat", "science.dat", "kitchen.dat"),
                         [](const testing::TestParamInfo<std::string>& param_info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the extension has to go. What is left must differ between
                             // the tables, as metric and metric1 do.
                             return param_info.param.substr(0, param_info.param.find('.'));
                         });

TEST(DefaultTable, CoversTheCategoriesAndAllTwelveTemperaturePairs) {
    const Table& t = table("metric.dat");
    EXPECT_GE(t.records.size(), 300u);
    std::set<std::string> categories;
    std::set<std::pair<std::string, std::string>> scales;
    for (const auto& r : t.records) {
        categories.insert(r.category);
        // The set holds ordered pairs, so celsius to kelvin and kelvin to celsius count
        // separately, while several spellings of the same pair count once.
        if (is_formula(r)) scales.emplace(scale_name(r.from_unit), scale_name(r.to_unit));
    }
    EXPECT_GE(categories.size(), 15u);
    for (const char* wanted :
         {"length", "area", "volume", "mass", "force", "pressure", "energy", "power", "speed",
          "acceleration", "density", "flow", "torque", "angle", "time", "data", "temperature"})
        EXPECT_TRUE(categories.count(wanted)) << wanted;
    // Four scales, each to the three others, give 4 * 3 = 12.
    EXPECT_EQ(scales.size(), 12u);
}

// Exact definitions: the international inch and pound, the US and imperial gallons, standard
// gravity, the thermochemical calorie, the IT British thermal unit.
constexpr double inch = 0.0254, foot = 12 * inch, yard = 3 * foot, mile = 1760 * yard;
// All constants here are in SI base units or combinations of them: kilograms for mass, metres per
// second squared for gravity, newtons for force.
constexpr double pound = 0.45359237, gravity = 9.80665, pound_force = pound * gravity;
// Volumes are in cubic metres: 231 cubic inches come to 0.003785411784, so a result in litres
// needs a factor of 1000 and one in millilitres 1e6.
constexpr double us_gallon = 231 * inch * inch * inch, imperial_gallon = 0.00454609;
constexpr double grain = pound / 7000, julian_year_days = 365.25;
constexpr double pi = std::numbers::pi;
// In metres: the speed of light times the 86400 seconds of each day in a Julian year.
constexpr double light_year = 299792458.0 * julian_year_days * 86400;
// In metres: 648000 / pi astronomical units of 149597870700 m each.
constexpr double parsec = 648000 / pi * 149597870700.0;
constexpr double electronvolt = 1.602176634e-19, avogadro = 6.02214076e23;

// expected is the number of to units in one from unit. The names must match the table's text
// character for character, or the record is not found.
struct SpotCheck {
    const char* table;
    const char* from;
    const char* to;
    double expected;
};

// Most values are worked out in SI and then scaled to the target unit. For acres to hectares, 4840
// square yards are 4046.8564224 square metres, and dividing by 1e4 gives 0.40468564224. Writing
// the expression instead of a rounded result keeps the expected value more exact than the
// tolerance.
const SpotCheck spot_checks[] = {
    {"metric.dat", "inches", "centimetres", 2.54},
    {"metric.dat", "centimetres", "inches", 1 / 2.54},
    {"metric.dat", "miles (statute)", "kilometres", 1.609344},
    {"metric.dat", "nautical miles", "miles (statute)", 1852 / mile},
    {"metric.dat", "feet (US survey)", "metres", 1200.0 / 3937},
    {"metric.dat", "points (desktop, 1/72 in)", "millimetres", 25.4 / 72},
    {"metric.dat", "square feet", "square metres", foot* foot},
    {"metric.dat", "acres", "hectares", 4840 * yard* yard / 1e4},
    {"metric.dat", "square miles", "acres", 640},
    {"metric.dat", "gallons (US)", "litres", us_gallon * 1000},
    {"metric.dat", "gallons (imperial)", "gallons (US)", imperial_gallon / us_gallon},
    {"metric.dat", "fluid ounces (US)", "millilitres", us_gallon / 128 * 1e6},
    {"metric.dat", "cubic feet", "litres", foot* foot* foot * 1000},
    {"metric.dat", "barrels (US oil, 42 gal)", "cubic metres", 42 * us_gallon},
    {"metric.dat", "tablespoons (US)", "teaspoons (US)", 3},
    {"metric.dat", "pounds (avoirdupois)", "kilograms", pound},
    {"metric.dat", "kilograms", "pounds (avoirdupois)", 1 / pound},
    {"metric.dat", "ounces (troy)", "grams", 480 * grain * 1000},
    {"metric.dat", "ounces (troy)", "ounces (avoirdupois)", 480 * grain / (pound / 16)},
    {"metric.dat", "tons (long, 2240 lb)", "tonnes (metric)", 2240 * pound / 1000},
    {"metric.dat", "pounds-force", "newtons", pound_force},
    {"metric.dat", "kilograms-force", "pounds-force", 1 / pound},
    {"metric.dat", "pounds per square inch", "kilopascals", pound_force / (inch * inch) / 1000},
    {"metric.dat", "atmospheres (standard)", "bars", 1.01325},
    {"metric.dat", "torrs", "millibars", 101325.0 / 760 / 100},
    {"metric.dat", "inches of mercury", "kilopascals", 13595.1 * gravity* inch / 1000},
    {"metric.dat", "calories (thermochemical)", "joules", 4.184},
    {"metric.dat", "BTU (IT)", "kilojoules", 1.05505585262},
    {"metric.dat", "kilowatt-hours", "megajoules", 3.6},
    {"metric.dat", "megajoules", "kilowatt-hours", 1 / 3.6},
    {"metric.dat", "horsepower (mechanical)", "kilowatts", 550 * foot* pound_force / 1000},
    {"metric.dat", "miles per hour", "kilometres per hour", 1.609344},
    {"metric.dat", "knots", "metres per second", 1852.0 / 3600},
    {"metric.dat", "standard gravities (g)", "feet per second squared", gravity / foot},
    {"metric.dat", "pounds per cubic foot", "kilograms per cubic metre",
     pound / (foot * foot * foot)},
    {"metric.dat", "gallons (US) per minute", "litres per minute", us_gallon * 1000},
    {"metric.dat", "pound-force feet", "newton metres", pound_force* foot},
    {"metric.dat", "degrees", "radians", pi / 180},
    {"metric.dat", "minutes of arc", "seconds of arc", 60},
    {"metric.dat", "years (Julian, 365.25 days)", "weeks", julian_year_days / 7},
    {"metric.dat", "hours", "minutes", 60},
    {"metric.dat", "minutes", "hours", 1.0 / 60},
    {"metric.dat", "gibibytes", "gigabytes", 1.073741824},
    {"metric.dat", "miles per gallon (US)", "kilometres per litre", mile / us_gallon / 1e6},
    {"metric.dat", "revolutions per minute", "hertz", 1.0 / 60},
    {"metric1.dat", "feet", "metres", 0.3048},
    {"science.dat", "electronvolts", "attojoules", 0.1602176634},
    {"science.dat", "parsecs", "light-years", parsec / light_year},
    {"science.dat", "curies", "gigabecquerels", 37},
    {"science.dat", "BTU (IT) per pound", "kilojoules per kilogram", 1.05505585262 / pound},
    {"science.dat", "BTU (IT) per hour foot degree F", "watts per metre kelvin",
     1055.05585262 / 3600 / foot * 1.8},
    {"science.dat", "kelvin steps (interval)", "Fahrenheit steps (interval)", 1.8},
    {"science.dat", "electronvolts per particle", "kilojoules per mole",
     electronvolt* avogadro / 1000},
    {"science.dat", "faradays (mole of electrons)", "ampere-hours", electronvolt* avogadro / 3600},
    {"science.dat", "oersteds", "amperes per metre", 1000 / (4 * pi)},
    {"science.dat", "foot-lamberts", "candelas per square metre", 1 / (pi * foot * foot)},
    {"science.dat", "roentgens", "millicoulombs per kilogram", 0.258},
    {"science.dat", "centistokes", "square millimetres per second", 1},
    {"metric.dat", "months (mean Gregorian)", "days", 365.2425 / 12},
    {"kitchen.dat", "therms (US)", "kilowatt-hours", 105480400 / 3.6e6},
    {"kitchen.dat", "cups (US customary)", "millilitres", us_gallon / 16 * 1e6},
    {"kitchen.dat", "tablespoons (metric, 15 mL)", "tablespoons (US)", 15e-6 / (us_gallon / 256)},
};

TEST(ShippedFactors, AgreeWithTheDefinitionsToTwelveSignificantDigits) {
    for (const auto& check : spot_checks) {
        SCOPED_TRACE(std::string(check.table) + ": " + check.from + " -> " + check.to);
        const data_record* found = nullptr;
        // The search runs through the whole table, so the last match would win; the inverse test
        // already rejects duplicate pairs.
        for (const auto& r : table(check.table).records)
            if (r.from_unit == check.from && r.to_unit == check.to) found = &r;
        // Must stop the test, since found is dereferenced next. Checks further down the list are
        // then not reached.
        ASSERT_NE(found, nullptr);
        // Dividing makes the tolerance relative, so tiny and large factors are held to the same
        // precision: for an expected 640 it allows a difference of about 6.4e-10.
        EXPECT_NEAR(found->factor / check.expected, 1.0, 1e-12) << found->factor_text;
    }
}

}  // namespace
}  // namespace miv
