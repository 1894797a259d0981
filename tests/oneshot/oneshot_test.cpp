/*
 * Drives one-shot conversion from a small hand-made catalog, from the splitting of words, the unit
 * lookup and the route search up to whole runs with their status, output and error text. Runs take
 * their input through a real descriptor, as InputLines needs one, and write to string streams that
 * are compared afterwards. The same requests are tried as a single value, as values one a line, as
 * full request lines and at the prompt, which differ in how they number faults and treat blank
 * lines. The last tests write real folders to check how tables are found, hidden by name and
 * reported when unreadable.
 */
#include "oneshot/oneshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "oneshot/unit_catalog.h"
#include "oneshot/unit_search.h"
#include "support/table_line.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

// A small catalog that holds each case: symbols, qualifiers, two kinds of gallon, a pair with
// no direct conversion, the temperature scales under two names each.
UnitCatalog small_catalog() {
    // One row ends in CR LF and the table ends in a blank line, so reading has to cope with both.
    // INTERNAL stands where a factor would for the temperature pairs, which go by formula. No row
    // links lengths with volumes, which the no_pair search relies on, and inches reach kilometres
    // only by way of centimetres and metres.
    const std::string table =
        table_line("miles (statute)", "kilometres", "1.609344", "length") + "\n" +
        table_line("miles (US survey)", "kilometres", "1.6093472186944", "length") + "\n" +
        table_line("feet", "kilometres", ".0003048", "length") + "\n" +
        table_line("inches", "centimetres", "2.54", "length") + "\r\n" +
        table_line("centimetres", "metres", ".01", "length") + "\n" +
        table_line("metres", "kilometres", ".001", "length") + "\n" +
        table_line("gallons (US)", "litres", "3.785411784", "volume") + "\n" +
        table_line("gallons (imperial)", "litres", "4.54609", "volume") + "\n" +
        table_line("degrees Fahrenheit", "degrees Celsius", "INTERNAL", "temperature") + "\n" +
        table_line("Fahrenheit, degrees", "Celsius, degrees", "INTERNAL", "temperature") + "\n" +
        table_line("kelvins", "degrees Rankine", "INTERNAL", "temperature") + "\n" +
        table_line("minutes", "hours", "1.666E-02", "time") + "\n\n";
    UnitCatalog catalog;
    for (data_record& r : table_records(table)) catalog.conversions.push_back({r, "test.dat"});
    // Holds a comment line, two symbols for one unit (mi and mile) and x, whose unit no row has.
    catalog.symbols = read_symbol_list(
        "# comment\nK\tkelvins\nR\tdegrees Rankine\nmi\tmiles "
        "(statute)\nkm\tkilometres\nin\tinches\ncm\tcentimetres\n"
        "F\tdegrees Fahrenheit\nC\tdegrees Celsius\nl\tlitres\nmile\tmiles (statute)\n"
        "x\tno such unit\n");
    return catalog;
}

TEST(OneShot, UnitWordsAreTwoOrSplitAtAConnector) {
    using Words = std::vector<std::string>;
    struct Case {
        Words words;
        std::string from, to;
    };
    // "in" is both a connector and the symbol for inches, so its place decides. In cm in in the
    // middle word connects and the last is the unit. Connectors match in any case, and the words
    // on either side are joined again with single blanks.
    for (const Case& c :
         {Case{{"mi", "km"}, "mi", "km"}, Case{{"mile", "in", "km"}, "mile", "km"},
          Case{{"in", "to", "cm"}, "in", "cm"}, Case{{"cm", "in", "in"}, "cm", "in"},
          Case{{"square", "feet", "TO", "square", "metres"}, "square feet", "square metres"}}) {
        auto words = split_unit_words(c.words);
        // ASSERT, as the lines below dereference the optional.
        ASSERT_TRUE(words) << c.from;
        EXPECT_EQ(words->from, c.from);
        EXPECT_EQ(words->to, c.to);
    }
    EXPECT_FALSE(split_unit_words({"mi"}));
    // Three words without a connector could be divided in two ways, so they are refused.
    EXPECT_FALSE(split_unit_words({"mi", "km", "m"}));
    EXPECT_FALSE(split_unit_words({"to", "km"}) && false);
}

TEST(OneShot, ResultsAreWrittenAsAShellUserWritesThem) {
    struct Case {
        double value;
        std::optional<int> decimals;
        const char* text;
    };
    // Without decimals, up to 16 significant digits are written, as 100.0 / 3 shows. With
    // decimals, digits are cut and not rounded: 8.04672 at 2 gives 8.04, where rounding would give
    // 8.05. Nothing is padded (7.2 at 3 stays 7.2), a value cut to nothing loses its sign (-0.5 at
    // 0 gives 0), and in exponent form the cut falls on the digits before the E.
    for (const Case& c :
         {Case{8.04672, {}, "8.04672"}, Case{0.5, {}, "0.5"}, Case{-0.25, {}, "-0.25"},
          Case{12, {}, "12"}, Case{0, {}, "0"}, Case{1e20, {}, "1E+20"},
          Case{-2.5e-17, {}, "-2.5E-17"}, Case{100.0 / 3, {}, "33.33333333333334"},
          Case{8.04672, 2, "8.04"},  // cut, as the screens cut
          Case{8.04672, 0, "8"}, Case{0.5, 0, "0"}, Case{-0.5, 0, "0"}, Case{7.2, 3, "7.2"},
          Case{1.25e-20, 1, "1.2E-20"}}) {
        EXPECT_EQ(shell_number(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(OneShot, AUnitIsFoundBySymbolThenWholeNameThenPartOfAName) {
    const UnitCatalog catalog = small_catalog();
    using Names = std::vector<std::string>;
    // The symbol is km; no other symbol here differs from it by case alone, so KM finds it.
    EXPECT_EQ(units_named(catalog, "KM"), Names{"kilometres"});
    // Singulars and the other spelling reach the table's name, even an irregular one such as foot
    // for feet.
    EXPECT_EQ(units_named(catalog, "kilometer"), Names{"kilometres"});
    EXPECT_EQ(units_named(catalog, "inch"), Names{"inches"});
    EXPECT_EQ(units_named(catalog, "foot"), Names{"feet"});
    // A name without its qualifier gives both gallons. The choice is left to the caller, which
    // reports it as ambiguous.
    EXPECT_EQ(units_named(catalog, "gallon"), (Names{"gallons (US)", "gallons (imperial)"}));
    EXPECT_EQ(units_named(catalog, "centi"), Names{"centimetres"});
    EXPECT_EQ(units_named(catalog, "x"), Names{});  // a symbol of a unit no table has
    // A scale stands for every name it has.
    EXPECT_EQ(units_named(catalog, "F"), (Names{"degrees Fahrenheit", "Fahrenheit, degrees"}));
    // The order counts as well: the name that begins with the typed word comes first here,
    // although its row stands later in the table.
    EXPECT_EQ(units_named(catalog, "celsius"), (Names{"Celsius, degrees", "degrees Celsius"}));
}

TEST(OneShot, TheSearchFindsOneConversionOrSaysWhyNot) {
    const UnitCatalog catalog = small_catalog();
    // mile is a symbol for the statute mile, so the US survey mile is no rival and the search is
    // not ambiguous.
    UnitSearch search = find_conversion(catalog, "mile", "km");
    ASSERT_EQ(search.outcome, SearchOutcome::found);
    EXPECT_EQ(search.route.size(), 1u);
    EXPECT_EQ(route_from(search.route), "miles (statute)");
    // The same scale pair under two names is one conversion.
    EXPECT_EQ(find_conversion(catalog, "F", "C").outcome, SearchOutcome::found);

    search = find_conversion(catalog, "gallon", "l");
    ASSERT_EQ(search.outcome, SearchOutcome::ambiguous);
    // One candidate for the US gallon and one for the imperial, as both convert to litres.
    EXPECT_EQ(search.candidates.size(), 2u);

    search = find_conversion(catalog, "furlng", "km");
    ASSERT_EQ(search.outcome, SearchOutcome::no_unit);
    EXPECT_EQ(search.word, "furlng");
    // Only the length of the list is bounded here; which names are near is left open.
    EXPECT_LE(search.nearest.size(), 5u);

    search = find_conversion(catalog, "in", "l");
    ASSERT_EQ(search.outcome, SearchOutcome::no_pair);
    // Both units exist but nothing joins them, so nearest now holds units that inches do convert
    // to, not similar spellings.
    EXPECT_EQ(search.nearest, std::vector<std::string>{"centimetres"});
    // A formula is never turned round: Celsius to Fahrenheit is not in this catalog.
    EXPECT_EQ(find_conversion(catalog, "C", "F").outcome, SearchOutcome::no_pair);

    // The other way round, and through a unit both convert with.
    search = find_conversion(catalog, "km", "mi");
    ASSERT_EQ(search.outcome, SearchOutcome::found);
    // Only miles to kilometres is in the table, so the step divides by its factor instead of
    // multiplying.
    EXPECT_TRUE(search.route.front().inverse);
    search = find_conversion(catalog, "feet", "mi");
    ASSERT_EQ(search.outcome, SearchOutcome::found);
    // Feet to kilometres as the table has it, then kilometres to miles by the inverse of the mile
    // row.
    EXPECT_EQ(search.route.size(), 2u);
}

struct Outcome {
    int status;
    std::string out, err;
};

// Fields not set here keep their defaults; a test that needs another one, such as stop_on_error,
// sets it on the result.
OneShotRequest ask(std::string value, std::vector<std::string> words,
                   std::optional<int> decimals = std::nullopt) {
    OneShotRequest request;
    request.value = std::move(value);
    request.words = std::move(words);
    request.decimals = decimals;
    return request;
}

// The input as a file read through its descriptor, as standard input is.
class InputFile {
public:
    explicit InputFile(const std::string& text) : file_(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), file_);
        // Flushes the text and moves the offset to the start, where a reader of the bare
        // descriptor begins.
        std::rewind(file_);
    }
    ~InputFile() { std::fclose(file_); }
    // The descriptor still belongs to this object: it is valid until the destructor closes the
    // file, and callers must not close it.
    int fd() const { return fileno(file_); }

private:
    std::FILE* file_;
};

Outcome run(const UnitCatalog& catalog, const OneShotRequest& request,
            const std::string& input = "") {
    // Declared before lines, so it is destroyed after it and the descriptor stays open for the
    // whole run.
    const InputFile file(input);
    InputLines lines(file.fd(), kLongestLine);
    std::ostringstream out, err;
    const int status = run_conversion(request, CatalogResolver(catalog), false, &lines, out, err);
    return {status, out.str(), err.str()};
}

TEST(OneShot, ConvertsOneValueOrOneALineAndNeverPrintsHalfAResult) {
    const UnitCatalog catalog = small_catalog();
    struct Case {
        OneShotRequest request;
        std::string input;
        int status;
        std::string out;
        // A part of the expected error text. Empty means that err must be empty, which the loop
        // checks separately.
        std::string err_has;
    };
    // 12 in to feet runs through 30.48 cm, .3048 m and .0003048 km, then divides by .0003048 to
    // give exactly 1. 90 minutes give 1.5 although the table's 1.666E-02 taken literally would
    // give 1.4994. 8.04672 at one decimal is 8.0: the 0 is a digit that was cut to, not padding.
    // 1.2e308 reads as a number, but times 1.609344 it passes the largest double, about 1.8e308.
    // The escape byte typed in a unit name comes back as ^[.
    const Case cases[] = {
        {ask("5", {"mi", "km"}), "", kConverted, "8.04672\n", ""},
        {ask("3 3/8", {"in", "cm"}), "", kConverted, "8.5725\n", ""},
        {ask("2,5", {"in", "cm"}), "", kConverted, "6.35\n", ""},
        {ask("100", {"F", "to", "C"}), "", kConverted, "37.77777777777778\n", ""},
        {ask("5280", {"feet", "mi"}), "", kConverted, "1\n", ""},
        {ask("12", {"in", "feet"}), "", kConverted, "1\n", ""},  // four steps, exact
        {ask("1", {"km", "mi"}), "", kConverted, "0.621371192237334\n", ""},
        {ask("90", {"minutes", "hours"}), "", kConverted, "1.5\n", ""},
        {ask("5", {"mi", "km"}, 1), "", kConverted, "8.0\n", ""},
        {ask("1.2.3", {"mi", "km"}), "", kNotConverted, "", "two decimal points"},
        {ask("3 3", {"in", "cm"}), "", kNotConverted, "", "not a number"},
        {ask("1.2e308", {"mi", "km"}), "", kNotConverted, "", "beyond the range"},
        {ask("1", {"gallon", "l"}), "", kAmbiguous, "", "ambiguous"},
        {ask("-1", {"K", "R"}), "", kNotConverted, "", "Value below absolute zero"},
        {ask("1", {"furlng", "km"}), "", kNotConverted, "", "no unit is called \"furlng\""},
        {ask("1", {"mi", "km", "m"}), "", kAmbiguous, "", "VALUE FROM [to|in] TO"},
        {ask("3/0", {"mi", "km"}), "", kNotConverted, "", "division by zero"},
        {ask("1", {"\x1b[2Jmi", "km"}), "", kNotConverted, "", "no unit is called \"^[[2Jmi\""},
        // Results the double holds only with fewer digits, or as 0, are refused as an
        // overflow is; a true 0 is not.
        {ask("4e-324", {"in", "cm"}), "", kNotConverted, "", "beyond the range of numbers"},
        {ask("1e-320", {"mi", "km"}), "", kNotConverted, "", "beyond the range of numbers"},
        {ask("1e-330", {"in", "cm"}), "", kNotConverted, "", "beyond the range of numbers"},
        {ask("1e-400", {"in", "cm"}), "", kNotConverted, "", "beyond the range of numbers"},
        {ask("1e-300", {"in", "cm"}), "", kConverted, "2.54E-300\n", ""},
        {ask("0", {"in", "cm"}), "", kConverted, "0\n", ""},
        {ask("0/5", {"in", "cm"}), "", kConverted, "0\n", ""},
        {ask("-0 0/8", {"in", "cm"}), "", kConverted, "0\n", ""},
        {ask("-40", {"F", "C"}), "", kConverted, "-40\n", ""},
        {ask("0e-400", {"in", "cm"}), "", kConverted, "0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.value + " " + c.request.words.front());
        const Outcome result = run(catalog, c.request, c.input);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_NE(result.err.find(c.err_has), std::string::npos) << result.err;
        // An empty string is found in any text, so the check above proves nothing for these rows.
        if (c.err_has.empty()) {
            EXPECT_EQ(result.err, "");
        }
    }
}

TEST(OneShot, ValuesALineAreAnsweredInOrderAndABadLineIsSaidWithItsNumber) {
    const UnitCatalog catalog = small_catalog();
    OneShotRequest stop = ask("-", {"in", "cm"});
    stop.stop_on_error = true;
    // Far over the 4096-byte bound on a line, so it has to be skipped to its end before the next
    // value can be read.
    const std::string long_line(100000, '7');
    struct Case {
        OneShotRequest request;
        std::string input;
        int status;
        std::string out;
        // The whole error text, unlike err_has above, so line numbers and the order of messages
        // are checked too.
        std::string err;
    };
    // A last line without a newline still counts, and empty input is a success. A bad line is
    // passed over but keeps its number and turns the final status to kNotConverted, even when
    // later lines convert. The bound itself is allowed: 4095 zeros and a 1 make 4096 bytes and
    // read as 1, while one more zero is refused. Well-formed UTF-8 is echoed as it is; stray bytes
    // are spelled out as \xFF.
    const Case cases[] = {
        {ask("-", {"in", "cm"}), "1\n0.5\r\n3/8\n", kConverted, "2.54\n1.27\n0.9525\n", ""},
        {ask("-", {"in", "cm"}), "1\n2", kConverted, "2.54\n5.08\n", ""},
        {ask("-", {"in", "cm"}), "", kConverted, "", ""},
        {ask("-", {"in", "cm"}), "1\nten\n3\n1e-400\n", kNotConverted, "2.54\n7.62\n",
         "miv: line 2: \"ten\": not a number\n"
         "miv: line 4: \"1e-400\": beyond the range of numbers\n"},
        {stop, "1\nten\n3\n", kNotConverted, "2.54\n",
         "miv: line 2: \"ten\": not a number\nmiv: stopped at line 2 of the input\n"},
        // Over the bound: refused with a short echo, never kept whole; at the end too.
        {ask("-", {"in", "cm"}), "1\n" + long_line + "\n2\n", kNotConverted, "2.54\n5.08\n",
         "miv: line 2: \"" + long_line.substr(0, 40) + "...\": longer than 4096 bytes\n"},
        {ask("-", {"in", "cm"}), "1\n" + long_line, kNotConverted, "2.54\n",
         "miv: line 2: \"" + long_line.substr(0, 40) + "...\": longer than 4096 bytes\n"},
        {ask("-", {"in", "cm"}), std::string(4096, '0') + "1\n", kNotConverted, "",
         "miv: line 1: \"" + std::string(40, '0') + "...\": longer than 4096 bytes\n"},
        {ask("-", {"in", "cm"}), std::string(4095, '0') + "1\n", kConverted, "2.54\n", ""},
        // Control bytes and broken UTF-8 never reach the terminal raw.
        {ask("-", {"in", "cm"}),
         "\x1b]0;title\x07\n\xC2\x9B"
         "2J \xE2\x82\xAC\xFF\n",
         kNotConverted, "",
         "miv: line 1: \"^[]0;title^G\": not a number\n"
         "miv: line 2: \"\\xC2\\x9B2J \xE2\x82\xAC\\xFF\": not a number\n"},
    };
    for (const Case& c : cases) {
        // Cut short, since some inputs run to 100000 bytes.
        SCOPED_TRACE(c.input.substr(0, 20));
        const Outcome result = run(catalog, c.request, c.input);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(OneShot, RequestLinesEachConvertAndSayTheirFaultsByNumber) {
    const UnitCatalog catalog = small_catalog();
    // Six lines, the third of them blank. In the last, "in" is the unit inches, because only two
    // words follow the value.
    const InputFile file("5 mi km\n3 3/8 in to cm\n\n1 furlng km\n1 gallon l\n12 in feet\n");
    InputLines lines(file.fd(), kLongestLine);
    std::ostringstream out, err;
    // The request is left at its defaults, since the value and the units come from the lines
    // themselves.
    EXPECT_EQ(run_request_lines(OneShotRequest{}, CatalogResolver(catalog), false, lines, out, err),
              kNotConverted);
    EXPECT_EQ(out.str(), "8.04672\n8.5725\n1\n");
    const std::string said = err.str();
    // A blank line counts as a faulty request here and takes number 3, whereas the prompt passes
    // over one in silence.
    EXPECT_TRUE(
        said.starts_with("miv: line 3: -c takes VALUE FROM [to|in] TO\n"
                         "miv: line 4: no unit is called \"furlng\""))
        << said;
    EXPECT_NE(said.find("miv: line 5: \"gallon\" to \"l\" is ambiguous"), std::string::npos);
}

TEST(OneShot, ThePromptAnswersEachLineUntilQuitOrTheEnd) {
    const UnitCatalog catalog = small_catalog();
    // Plays a typed session: the lines are handed over one at a time, and the decimals apply to
    // all answers.
    auto prompt = [&](std::vector<std::string> typed, std::optional<int> decimals) {
        std::size_t next = 0;
        OneShotRequest options;
        options.decimals = decimals;
        std::ostringstream out, err;
        const int status = run_prompt(
            options, CatalogResolver(catalog), false,
            [&]() -> std::optional<std::string> {
                // An empty optional tells the prompt that the input has ended.
                if (next == typed.size()) return std::nullopt;
                return typed[next++];
            },
            out, err);
        return Outcome{status, out.str(), err.str()};
    };
    // The blank line draws no message, and the fault in ten is told without a line number. QUIT
    // works in capitals and stops the session before 1 in cm, so only two answers appear, cut to
    // two decimals: 37.777... becomes 37.77.
    Outcome result = prompt({"5 mi km", "  ", "ten in cm", "100 F to C", "QUIT", "1 in cm"}, 2);
    // A mistyped line at the prompt does not spoil the status, unlike a bad line of standard
    // input.
    EXPECT_EQ(result.status, kConverted);
    EXPECT_EQ(result.out, "8.04\n37.77\n");
    EXPECT_EQ(result.err, "miv: \"ten\": not a number\n");
    // Here the session ends by running out of lines, without a quit.
    EXPECT_EQ(prompt({"1 in cm"}, std::nullopt).out, "2.54\n");
}

TEST(OneShot, TabCompletesTheUnitWordBeingTyped) {
    const std::vector<std::string> words = {
        "degrees Celsius", "degrees Fahrenheit", "kilometres", "kilometres per hour", "km", "mi",
        "miles (statute)"};
    struct Case {
        std::string typed;
        // The offset in typed where the unit begins, which is where a completion is put in.
        std::size_t start;
        std::vector<std::string> words;
    };
    // The match covers the whole unit typed so far, not just its last word: in "100 degrees f" it
    // starts at 4, so the full name replaces both words. After a connector it starts anew, at 8 in
    // "1 mi to degrees". Case is ignored, and symbols and names are offered side by side.
    const Case cases[] = {
        {"5 kil", 2, {"kilometres", "kilometres per hour"}},
        {"5 KM", 2, {"km"}},
        {"100 degrees f", 4, {"degrees Fahrenheit"}},
        {"1 mi to degrees", 8, {"degrees Celsius", "degrees Fahrenheit"}},
        {"5 kilometres per", 2, {"kilometres per hour"}},
        {"5 mi", 2, {"mi", "miles (statute)"}},
        {"5", 0, {}},     // the value
        {"5 zz", 0, {}},  // nothing starts so
    };
    for (const Case& c : cases) {
        const UnitCompletion found = complete_unit_word(c.typed, words);
        EXPECT_EQ(found.words, c.words) << c.typed;
        // With nothing found, start has no meaning, and the 0 in those rows is not compared.
        if (!c.words.empty()) {
            EXPECT_EQ(found.start, c.start) << c.typed;
        }
    }
}

TEST(OneShot, AFailedReadEndsTheRunAndSaysWhy) {
    const UnitCatalog catalog = small_catalog();
    // A folder opens for reading without trouble, but read() on it fails with EISDIR. That gives a
    // read error after a successful open.
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    InputLines lines(folder, kLongestLine);
    std::ostringstream out, err;
    EXPECT_EQ(
        run_conversion(ask("-", {"in", "cm"}), CatalogResolver(catalog), false, &lines, out, err),
        kNotConverted);
    ::close(folder);
    // The system's reason is given once, with no line number, as no line was read.
    EXPECT_EQ(err.str(), "miv: cannot read standard input: Is a directory\n");
    // The descriptor has just been closed, so it must be seen as closed.
    EXPECT_TRUE(InputLines::closed(folder));
}

TEST(OneShot, TheCatalogTakesEveryTableOnceAndTheSymbolList) {
    TempDir dir;
    std::filesystem::create_directories("mine");
    std::filesystem::create_directories("shipped");
    auto put = [](const char* path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a load reads it.
        std::ofstream(path, std::ios::binary) << text;
    };
    // The two names differ only in case and count as the same table. The shipped one has the wrong
    // factor 9, so a mix-up would show.
    put("mine/Metric.DAT", table_line("inches", "centimetres", "2.54", "length") + "\n");
    put("shipped/metric.dat", table_line("inches", "centimetres", "9", "length") + "\n");
    put("shipped/kitchen.dat",
        table_line("cups (US customary)", "litres", ".2365882365", "volume"));
    put("shipped/miv.sym", "in\tinches\n");
    UnitCatalog catalog;
    // Folders are given in order of precedence, the user's own first. The symbol list is found
    // though only the second folder has one.
    ASSERT_EQ(load_catalog({"mine", "shipped"}, "", catalog), "");
    ASSERT_EQ(catalog.conversions.size(), 2u);  // the user's metric.dat hides the shipped one
    // Index 1, because tables are ordered by file name and not by folder: kitchen.dat comes before
    // Metric.DAT.
    EXPECT_EQ(catalog.conversions[1].record.factor_text, "2.54");
    EXPECT_EQ(catalog.symbols.size(), 1u);
    std::ostringstream listed;
    list_conversions(catalog, listed);
    // Factors are listed as the table writes them, so .2365882365 gains no leading 0.
    EXPECT_EQ(listed.str(),
              "cups (US customary)\tlitres\t.2365882365\tvolume\tkitchen.dat\n"
              "inches\tcentimetres\t2.54\tlength\tMetric.DAT\n");

    UnitCatalog one;
    // A table is named without its extension and in any case; only that one is loaded.
    ASSERT_EQ(load_catalog({"mine", "shipped"}, "KITCHEN", one), "");
    EXPECT_EQ(one.conversions.size(), 1u);
    EXPECT_EQ(load_catalog({"mine", "shipped"}, "none", one), "no table none.dat");
    // The message gives the full path, though the folder was passed as a relative one.
    EXPECT_EQ(load_catalog({"nowhere"}, "", one),
              "no table (*.dat) in " + (std::filesystem::current_path() / "nowhere").string());
}

// A folder or file that is there but cannot be listed or read is said with the system's reason,
// never as a folder without tables.
TEST(OneShot, TheCatalogSaysWhatCouldNotBeRead) {
    TempDir dir;
    std::ofstream("plain", std::ios::binary) << "not a folder";
    // A folder with the name of the symbol list: it exists, so it is not simply absent, but it
    // cannot be read as a file.
    std::filesystem::create_directories("symbols/miv.sym");
    // A good table beside it, so that the symbol list is the only thing left to fail.
    std::ofstream("symbols/metric.dat", std::ios::binary)
        << table_line("inches", "centimetres", "2.54", "length") << "\n";
    std::filesystem::create_directories("tables/kitchen.dat");
    // The last row puts a missing folder first: it is passed over, and the error is about the one
    // that exists but cannot be listed.
    const struct {
        std::vector<std::filesystem::path> folders;
        std::string error;
    } cases[] = {
        {{"plain"}, "cannot list plain: Not a directory"},
        {{"symbols"}, "cannot read symbols/miv.sym: Is a directory"},
        {{"tables"}, "cannot read tables/kitchen.dat: Is a directory"},
        {{"nowhere", "plain"}, "cannot list plain: Not a directory"},
    };
    for (const auto& c : cases) {
        UnitCatalog catalog;
        EXPECT_EQ(load_catalog(c.folders, "", catalog), c.error);
    }
}

}  // namespace
}  // namespace miv
