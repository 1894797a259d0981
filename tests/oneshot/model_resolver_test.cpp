/*
 * Runs conversions against the shipped unit model and compares the status and the text written to
 * the two streams. The model is loaded once and shared by the tests; a resolver is built from it,
 * from a catalog of the user's own pairs (often empty) and from an optional denominator for
 * fractional results. run_model turns a value and its words into a request, gives it to
 * run_conversion with a temporary file in the place of standard input, and hands back what came
 * out. The listing and completion tests call their functions directly.
 */
#include "oneshot/model_resolver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/table_line.h"

namespace miv {
namespace {

// Loaded at the first call and kept for the rest of the run, so the tests share one model. The
// lambda returns a value and so cannot use ASSERT; after a failed load it hands back an empty
// model instead of dereferencing an empty optional, and later checks then fail by themselves.
const UnitModel& shipped_unit_model() {
    static const UnitModel model = [] {
        std::string error;
        auto read = load_unit_model({std::string(MIV_SOURCE_DIR) + "/data"}, error);
        EXPECT_TRUE(read) << error;
        return read ? *read : UnitModel();
    }();
    return model;
}

struct ModelOutcome {
    int status;
    std::string out, err;
};

ModelOutcome run_model(const ModelResolver& resolver, const std::string& value,
                       std::vector<std::string> words, const std::string& input = "",
                       std::optional<int> decimals = std::nullopt) {
    std::FILE* file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    // Writes out what stdio still buffers and puts the offset back to 0. InputLines reads the
    // descriptor, not the FILE, so without this it could miss the text.
    std::rewind(file);
    InputLines lines(fileno(file), kLongestLine);
    OneShotRequest request;
    request.value = value;
    request.words = std::move(words);
    request.decimals = decimals;
    std::ostringstream out, err;
    const int status = run_conversion(request, resolver, false, &lines, out, err);
    // Closed only after the run, since lines reads through this file's descriptor.
    std::fclose(file);
    return {status, out.str(), err.str()};
}

TEST(ModelResolver, AnswersWhatPeopleTypeFromTheModel) {
    const UnitCatalog none;
    const ModelResolver resolver(shipped_unit_model(), none, std::nullopt);
    struct Case {
        std::string value;
        std::vector<std::string> words;
        std::string input;
        int status;
        std::string out, err_has;
    };
    // 5 ft 11 in is 71 inches, and 71 x 2.54 = 180.34. A compound target splits the other way with
    // one sign for the whole: -190.5 cm is -75 in, written -6 ft 3 in. mpg to L/100km goes by the
    // reciprocal, about 235.2146 / 30 = 7.8405, and err says so.
    const Case cases[] = {
        {"5 ft 11 in", {"cm"}, "", kConverted, "180.34\n", ""},
        {"5", {"ft", "+", "11", "in", "cm"}, "", kConverted, "180.34\n", ""},
        {"180.34", {"cm", "ft+in"}, "", kConverted, "5 ft 11 in\n", ""},
        {"2,5", {"in", "cm"}, "", kConverted, "6.35\n", ""},
        {"3 3/8", {"in", "cm"}, "", kConverted, "8.5725\n", ""},
        {"1", {"US", "gallon", "m3"}, "", kConverted, "0.003785411784\n", ""},
        {"30", {"mpg", "L/100km"}, "", kConverted, "7.840486111111111\n", "(reciprocal)"},
        {"1", {"kg", "m"}, "", kNotConverted, "", "kilograms are a mass, metres a length"},
        {"1", {"gal", "m3"}, "", kAmbiguous, "", "US gallon, usgal"},
        {"1", {"foo", "bar"}, "", kNotConverted, "", "the nearest names:\n  feet\n"},
        {"-500", {"F", "C"}, "", kNotConverted, "", "Value below absolute zero"},
        {"-", {"US", "gallon", "to", "L"}, "1\n2\n", kConverted, "3.785411784\n7.570823568\n", ""},
        {"-", {"cm", "ft+in"}, "30.48\n-190.5\n", kConverted, "1 ft 0 in\n-6 ft 3 in\n", ""},
    };
    for (const Case& c : cases) {
        const ModelOutcome outcome = run_model(resolver, c.value, c.words, c.input);
        EXPECT_EQ(outcome.status, c.status) << c.value << " " << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.value;
        // An empty err_has is found at position 0 of any text, so those rows put no condition on
        // err.
        EXPECT_NE(outcome.err.find(c.err_has), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(run_model(resolver, "5 ft 11 in", {"cm"}, "", 0).out, "180\n");
    // Results go to the nearest sixteenth, then are reduced: 8.5 cm is 3.3465 in, and .3465 x 16 =
    // 5.54, so 6/16, written 3/8. A cut would give 5/16.
    const ModelResolver sixteenths(shipped_unit_model(), none, 16);
    EXPECT_EQ(run_model(sixteenths, "8.5", {"cm", "in"}).out, "3 3/8\n");
    EXPECT_EQ(run_model(sixteenths, "180", {"cm", "ft+in"}).out, "5 ft 10 7/8 in\n");
}

// A user's own table keeps its pairs; a factor that parts from the model is said.
TEST(ModelResolver, AUsersOwnTableKeepsItsPairs) {
    UnitCatalog own;
    auto line = [](const std::string& from, const std::string& to, const std::string& factor) {
        return table_line(from, to, factor, "length") + '\n';
    };
    for (data_record& r :
         table_records(line("inches", "centimetres", "2.6") + line("furlongs", "smoots", "118.0") +
                       line("feet", "metres", ".3048")))
        own.conversions.push_back({r, "mine.dat"});
    const ModelResolver resolver(shipped_unit_model(), own, std::nullopt);
    ModelOutcome outcome = run_model(resolver, "1", {"inches", "centimetres"});
    EXPECT_EQ(outcome.out, "2.6\n");
    // The difference is told on err, so out still holds nothing but the answer.
    EXPECT_EQ(outcome.err,
              "miv: mine.dat gives 2.6 for inches to centimetres; the unit model gives 2.54\n");
    outcome = run_model(resolver, "2", {"furlongs", "smoots"});
    EXPECT_EQ(outcome.out, "236\n");
    EXPECT_EQ(outcome.err, "");
    outcome = run_model(resolver, "10", {"feet", "metres"});  // agrees: nothing said
    EXPECT_EQ(outcome.out, "3.048\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(run_model(resolver, "1", {"mi", "km"}).out, "1.609344\n");  // not theirs: the model
}

TEST(ModelResolver, ListsUnitsOfAKindAndTheKinds) {
    std::ostringstream units, kinds;
    EXPECT_TRUE(list_units(shipped_unit_model(), "Temperature", units));
    // The offset is kept as an exact fraction: 5463/20 = 273.15. The kind was asked for with a
    // capital T and is found all the same.
    EXPECT_NE(units.str().find("degrees Celsius\tC degC\ttemperature\tK\t1\toffset 5463/20\n"),
              std::string::npos)
        << units.str();
    EXPECT_FALSE(list_units(shipped_unit_model(), "no such kind", units));
    list_kinds(shipped_unit_model(), kinds);
    EXPECT_TRUE(kinds.str().starts_with("length\tm\t")) << kinds.str();
    // The leading newline ties the match to the start of a line. Distance per volume is m / m3,
    // hence m-2.
    EXPECT_NE(kinds.str().find("\nfuel economy\tm-2\t"), std::string::npos);
}

TEST(ModelResolver, ATableLimitsTheModelToItsUnits) {
    UnitCatalog table;
    for (data_record& r :
         table_records(table_line("miles (statute)", "kilometres", "1.609344", "length") + '\n'))
        table.conversions.push_back({r, "t.dat"});
    const UnitCatalog none;
    // The table names only miles and kilometres. Their symbols mi and km still resolve through the
    // model, while ft, which the full model knows, is refused.
    const ModelResolver resolver(model_of_tables(shipped_unit_model(), table), none, std::nullopt);
    EXPECT_EQ(run_model(resolver, "1", {"mi", "km"}).out, "1.609344\n");
    EXPECT_EQ(run_model(resolver, "1", {"ft", "km"}).status, kNotConverted);
}

// --list with a unit: its conversions, the unit matched as -c matches it (MW is not mW).
TEST(ModelResolver, ListsTheConversionsOfAUnitMatchedByItsCase) {
    UnitCatalog table;
    auto line = [](const std::string& from, const std::string& to, const std::string& factor) {
        return table_line(from, to, factor, "power") + '\n';
    };
    for (data_record& r :
         table_records(line("megawatts", "kilowatts", "1000") + line("kilowatts", "watts", "1000")))
        table.conversions.push_back({r, "t.dat"});
    std::ostringstream out, err;
    EXPECT_TRUE(list_matching(table, shipped_unit_model(), "MW", out, err));
    EXPECT_EQ(out.str(), "megawatts\tkilowatts\t1000\tpower\tt.dat\n");
    // Empties the stream, so that the next comparison sees only the next listing.
    out.str("");
    // mW is a unit of the model, so the call succeeds, though no row of the table converts it.
    EXPECT_TRUE(list_matching(table, shipped_unit_model(), "mW", out, err));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(list_matching(table, shipped_unit_model(), "mw", out, err));
    EXPECT_NE(err.str().find("\"mw\" is ambiguous"), std::string::npos);
}

TEST(ModelResolver, ThePromptCompletesNamesAndSymbolsOfTheModel) {
    const UnitCatalog none;
    const ModelResolver resolver(shipped_unit_model(), none, std::nullopt);
    const std::vector<std::string> words = resolver.unit_words();
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"1 Lsu", {"Lsun"}},  // a symbol only
        {"1 solar lum", {"solar luminosities", "solar luminosity"}},
        {"2 mi to kc", {"kcal"}},  // after to
        {"1 mAh", {"mAh"}},
    };
    // The whole list is compared, so a further word with the same beginning fails the case too.
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(complete_unit_word(typed, words).words, expected) << typed;
}

}  // namespace
}  // namespace miv
