/*
 * Runs requests such as "5 ft 11 in cm" through the planner and compares the answer, written out
 * as one string, with the expected text. The unit model comes from the shipped data file and is
 * read once for all the tests; only the tests of a limited model and of the reader itself use
 * another. Results, faults, refusals and notes all become plain text, so one table of request and
 * answer can cover them together. The tests with random values or a plan cache have no table of
 * answers: they put the same request through two paths and want the same text from both.
 */
#include "units/unit_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "formats/number_text.h"

namespace miv {
namespace {

// The model is built on the first call and shared by reference afterwards, so the tests must not
// depend on changing it. A read failure is reported in whichever test calls first; that test and
// the later ones then go on with an empty model.
const UnitModel& shipped_model() {
    static const UnitModel model = [] {
        // Binary mode hands the reader the file's own line ends, untranslated on every platform.
        std::ifstream file(std::string(MIV_SOURCE_DIR) + "/data/miv.unt", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string error;
        auto read = read_unit_model(bytes.str(), error);
        EXPECT_TRUE(read) << error;
        return read ? *read : UnitModel();
    }();
    return model;
}

// The number as the screens write it (16 significant digits at most), as a shell user reads it.
std::string number(double value) {
    // Three changes to the screen form: the blank in front is dropped, the exponent letter D
    // becomes E, and a bare point gets a zero. So " .001" becomes "0.001" and " 1D+27" becomes
    // "1E+27".
    std::string text = number_text(value);
    if (text.starts_with(' ')) text.erase(0, 1);
    if (const std::size_t d = text.find('D'); d != std::string::npos) text[d] = 'E';
    // The zero goes behind a minus sign, not before it: "-.25" has its point at index 1 and
    // becomes "-0.25".
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() > digits && text[digits] == '.') text.insert(digits, "0");
    return text;
}

// A fault replaces the whole result, and its parts are then not looked at. Otherwise the parts are
// joined by blanks, so 5 with "ft" and 11 with "in" give "5 ft 11 in"; a part without a unit gives
// the bare number.
std::string shown(const UnitResult& result) {
    switch (result.fault) {
        case ValueFault::below_absolute_zero:
            return "below absolute zero";
        case ValueFault::out_of_range:
            return "out of range";
        case ValueFault::no_reciprocal:
            return "no reciprocal";
        case ValueFault::none:
            break;
    }
    std::string text;
    for (const ResultPart& part : result.parts) {
        if (!text.empty()) text += ' ';
        // A part rounded to a fraction carries its text ready made, such as "10 7/8", and that
        // text goes before the decimal value.
        text += part.fraction.empty() ? number(part.value) : part.fraction;
        if (!part.unit.empty()) text += ' ' + part.unit;
    }
    return text;
}

// What a request with its value gives: the result, or the refusal's kind and message.
std::string converted(std::string_view request, UnitConversionOptions options = {},
                      UnitPlanCache* cache = nullptr) {
    // The argument true says that the request holds its value as well as its units; the tests that
    // pass false give the values later, one by one. Without a cache the request is read afresh,
    // which makes this form the reference for the cache tests.
    const UnitPlanning planning =
        cache ? plan_unit_conversion(shipped_model(), request, true, options, *cache)
              : plan_unit_conversion(shipped_model(), request, true, options);
    if (!planning.conversion) {
        // Indexed by the number of the refusal's kind, so the order here must follow the
        // enumerators, and a kind added there needs its word here.
        static constexpr const char* kKinds[] = {"ambiguous", "unknown", "malformed", "mismatch"};
        std::string text = std::string(kKinds[static_cast<int>(planning.refusal.kind)]) + ": " +
                           planning.refusal.message;
        // Candidates and suggestions follow the message, each after " | ", so the expected strings
        // fix their order too.
        for (const std::string& line : planning.refusal.lines) text += " | " + line;
        return text;
    }
    // Notes stand behind the result in square brackets, and behind a fault as well: "no reciprocal
    // [(reciprocal)]".
    std::string notes;
    for (const std::string& note : planning.conversion->notes()) notes += " [" + note + "]";
    return shown(planning.conversion->result()) + notes;
}

struct Case {
    const char* request;
    const char* expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, each with
// its request.
void expect_all(std::initializer_list<Case> cases, UnitConversionOptions options = {}) {
    for (const Case& c : cases) EXPECT_EQ(converted(c.request, options), c.expected) << c.request;
}

// Symbols match in their letter case; another case is taken only where it names one unit.
TEST(UnitConversion, SymbolsByLetterCase) {
    // "KM" and "KWH" are no symbols as written but fit one unit each in another case, so they
    // convert. "mw" fits both mW and MW, a factor of 10^9 apart, and is refused with the two
    // listed.
    expect_all({
        {"1 mW W", "0.001"},
        {"1 MW W", "1000000"},
        {"1 Mm m", "1000000"},
        {"1 mm m", "0.001"},
        {"1 Ms s", "1000000"},
        {"1 Mg g", "1000000"},
        {"1 ML L", "1000000"},
        {"1 Mb bit", "1000000"},
        {"1 MB bit", "8000000"},
        {"1 Tb bit", "1000000000000"},
        {"1 cal J", "4.184"},
        {"1 Cal J", "4184"},
        {"1 KM m", "1000"},
        {"1 KWH J", "3600000"},
        {"1 mw W",
         "ambiguous: \"mw\" is ambiguous; it could be: | milliwatts (mW) | megawatts (MW)"},
    });
}

// Any two units of one dimension convert, exactly; other pairs are refused naming both kinds.
TEST(UnitConversion, AnyTwoUnitsOfOneKind) {
    // 44 ft/s is 44 * 3600 / 5280 = 30 mph. A refusal calls a single unit by its full name but
    // quotes a compound as it was typed.
    expect_all({
        {"1 US gallon m3", "0.003785411784"},
        {"1 ly m", "9460730472580800"},
        {"1 au km", "149597870.7"},
        {"1 Julian year days", "365.25"},
        {"44 ft/s mph", "30"},
        {"1 nmi ft", "6076.115485564304"},  // 1852 / 0.3048
        {"1 kg m", "mismatch: kilograms are a mass, metres a length"},
        {"1 m/s kg", "mismatch: \"m/s\" is a speed, kilograms a mass"},
    });
}

// Prefixes are tried on symbols and on full names, with decimal and binary steps in one request: 1
// GiB is 2^30 bytes, which is 1073.741824 MB. The micro sign is given as its two UTF-8 bytes and
// must mean the same as "u". The largest and smallest prefixes also show the exponent form: 10^30
// g is 1E+27 kg.
TEST(UnitConversion, Prefixes) {
    expect_all({
        {"1 GHz Hz", "1000000000"},
        {"1 Gm km", "1000000"},
        {"1 mHz Hz", "0.001"},
        {"1 um m", "0.000001"},
        {"1 \xC2\xB5m nm", "1000"},
        {"1 Qg kg", "1E+27"},
        {"1 qm m", "1E-30"},
        {"1 dam m", "10"},
        {"1 gigahertz MHz", "1000"},
        {"1 millibar Pa", "100"},
        {"1 kibibytes B", "1024"},
        {"1 KiB bit", "8192"},
        {"1 GiB MB", "1073.741824"},
        {"1 nanoseconds s", "0.000000001"},
    });
}

// A power may be written "^2", as a bare digit, as a raised digit or in words. A number inside the
// units is a factor of them: 1 kWh/100km is 3600000 J over 100000 m, so 36 J/m, and 6 L/100km is
// 0.006 m3 over 100000 m, an area of 0.00000006 m2.
TEST(UnitConversion, CompoundUnits) {
    expect_all({
        {"60 mi/h m/s", "26.8224"},
        {"100 km/h m/s", "27.77777777777778"},
        {"1 km per h m/s", "0.2777777777777778"},
        {"1 m/s^2 ft/s^2", "3.280839895013123"},
        {"1 g/cm3 kg/m^3", "1000"},
        {"1 N*m J", "1"},
        {"1 m^2 ft^2", "10.76391041670972"},
        {"1 m2 ft2", "10.76391041670972"},
        {"1 m\xC2\xB2 cm\xC2\xB2", "10000"},
        {"1 square feet to square metres", "0.09290304"},
        {"1 cubic inches cm3", "16.387064"},
        {"1 kWh/100km J/m", "36"},
        {"6 L/100km m^2", "0.00000006"},
        // 1 W/(m2 K) in BTU per hour, square foot and Fahrenheit degree; units -t agrees.
        {"1 W/(m^2*K) BTU/(h*ft^2*degF)", "0.1761101836823058"},
        {"1 (m/s)/s m/s^2", "1"},
    });
}

// Fuel economy both ways, marked (reciprocal); dimensions that are not inverse stay refused.
TEST(UnitConversion, ReciprocalKinds) {
    // The value is inverted along with the units, so doubling the miles per gallon halves the
    // litres. Zero has no inverse and gives a fault instead of a number. A speed and a time are
    // neither alike nor inverse, so that pair remains a mismatch.
    expect_all({
        {"30 mpg L/100km", "7.840486111111111 [(reciprocal)]"},
        {"30 mpgimp L/100km", "9.416031211060739 [(reciprocal)]"},
        {"1 mpg imperial L/100km", "282.4809363318222 [(reciprocal)]"},
        {"8 L/100km mpg", "29.40182291666667 [(reciprocal)]"},
        {"4 s/m m/s", "0.25 [(reciprocal)]"},
        {"0 s/m m/s", "no reciprocal [(reciprocal)]"},
        {"1 m/s s", "mismatch: \"m/s\" is a speed, seconds a time"},
    });
}

// The last unit is the target, which explains the last row: "m" is taken as the target, so 11 has
// no unit and the column given is the one just after it. In a list of target units the larger ones
// take whole numbers: 5000 s is 3600 + 23 * 60 + 20, so 1 h 23 min 20 s. A minus sign is written
// once, at the front, and holds for the whole list.
TEST(UnitConversion, SumsAndUnitLists) {
    expect_all({
        {"5 ft 11 in cm", "180.34"},
        {"5 ft + 11 in cm", "180.34"},
        {"5 ft 11 in to cm", "180.34"},
        {"5' 11\" cm", "180.34"},
        {"1 h 30 min min", "90"},
        {"3 lb 4 oz kg", "1.4741752025"},
        {"1 ft in", "12"},
        {"3 3/8 in cm", "8.5725"},
        {"1/2 in mm", "12.7"},
        {"0.09 m cm", "9"},
        {"007.50 m cm", "750"},
        {"180.34 cm ft+in", "5 ft 11 in"},
        {"5000 s h+min+s", "1 h 23 min 20 s"},
        {"-180.34 cm ft+in", "-5 ft 11 in"},
        {"2.5 h h+min", "2 h 30 min"},
        {"5 ft + 3 kg m", "mismatch: feet are a length, kilograms a mass"},
        {"5 ft + 11 m", "malformed: \"5 ft + 11 m\": a unit is missing at column 10"},
    });
}

TEST(UnitConversion, FractionsOut) {
    UnitConversionOptions sixteenths;
    // The number is the denominator to round to, and the fraction is then reduced: 8.5 cm is
    // 3.3465 in, or 53.54 sixteenths, rounded to 54, which is 3 3/8. In the carried row 11.99 in
    // rounds to 192 sixteenths, a full 12 in, so the feet go from 5 to 6 and no "5 ft 12 in"
    // appears.
    sixteenths.fraction = 16;
    expect_all(
        {
            {"8.5 cm in", "3 3/8"},
            {"180 cm ft+in", "5 ft 10 7/8 in"},
            {"71.99 in ft+in", "6 ft 0 in"},  // 11.99 in is 12/16 of a foot's worth: carried
            {"-1 cm in", "-3/8"},
            {"1 cm in", "3/8"},
            {"2.54 cm in", "1"},
        },
        sixteenths);
    UnitConversionOptions thirds;
    // The denominator need not be a power of two; a foot is exactly a third of a yard.
    thirds.fraction = 3;
    expect_all({{"1 ft yd", "1/3"}, {"10 ft yd", "3 1/3"}}, thirds);
}

// Temperatures convert with their offsets exactly; below absolute zero is refused.
TEST(UnitConversion, Temperatures) {
    // Absolute zero itself is accepted, as 0 K and 0 R show; only values below it are refused. In
    // W/K the offset plays no part: a kelvin is 1.8 Fahrenheit degrees, so the value is divided by
    // 1.8.
    expect_all({
        {"100 F C", "37.77777777777778"},
        {"-40 C F", "-40"},
        {"98.6 degF K", "310.15"},
        {"0 K C", "-273.15"},
        {"0 R F", "-459.67"},
        {"100 Celsius Fahrenheit", "212"},
        {"-500 F C", "below absolute zero"},
        {"-0.01 K R", "below absolute zero"},
        // In a compound a scale is its degree: one kelvin's step.
        {"1 W/K W/degF", "0.5555555555555556"},
    });
}

// Names people use select one unit; ambiguous bare names list what selects each.
TEST(UnitConversion, NamesPeopleUse) {
    // Letter case still decides here: "kn" is the knot. An ambiguous name is answered with each
    // candidate and the names that select it, and "gal" must list the same as "gallon".
    expect_all({
        {"1 mph kph", "1.609344"},
        {"1 knot km/h", "1.852"},
        {"1 kn m/s", "0.5144444444444444"},
        {"1 psi kPa", "6.894757293168361"},
        {"1 inHg mmHg", "25.4"},
        {"1 light year km", "9460730472580.8"},
        {"1 fl oz mL", "29.5735295625"},
        {"1 US pint L", "0.473176473"},
        {"1 imperial gallon L", "4.54609"},
        {"1 ounce g", "28.349523125"},
        {"1 miles km", "1.609344"},
        {"1 dunam m2", "1000"},
        {"1 Da kg", "1.6605390666E-27"},
        {"1 solar mass kg", "1.988409870698051E+30"},
        {"1 earth mass kg", "5.972167867791379E+24"},
        {"1 Rsun km", "695700"},
        {"12 MP px", "12000000"},
        {"300 dpi dpcm", "118.1102362204724"},
        {"5 permille percent", "0.5"},
        {"100 mg/dL kg/m3", "1"},
        {"1 Scandinavian mile km", "10"},
        {"2 metric cups mL", "500"},
        {"1 standard gravity m/s2", "9.80665"},
        {"1 gallon L",
         "ambiguous: \"gallon\" is ambiguous; it could be: | gallons (imperial): imperial gallon, "
         "UK gallon, impgal | gallons (US): US gallon, usgal"},
        {"1 gal L",
         "ambiguous: \"gal\" is ambiguous; it could be: | gallons (imperial): imperial gallon, "
         "UK gallon, impgal | gallons (US): US gallon, usgal"},
        {"1 ton kg",
         "ambiguous: \"ton\" is ambiguous; it could be: | tons (long, 2240 lb): long ton, UK ton | "
         "tons (short, 2000 lb): short ton, US ton"},
    });
    // Only the kind of refusal is checked for these; their lists of candidates may change without
    // breaking the test.
    for (const char* name : {"1 pint L", "1 cup mL", "1 fluid ounce mL", "1 year days"})
        EXPECT_TRUE(converted(name).starts_with("ambiguous: ")) << name;
}

// A word that is no symbol or name converts only as the start of one unit's name of four
// letters or more, and says which.
TEST(UnitConversion, NoGuessing) {
    // "fahr" has four letters and begins one unit's name, so it converts, with a note naming the
    // unit chosen. For "foo" the refusal carries suggestions, but none of them is used for a
    // conversion.
    expect_all({
        {"212 fahr C", "100 [fahr: degrees Fahrenheit]"},
        {"1 foo bar",
         "unknown: no unit is called \"foo\" | feet | rods | feet (US survey) | fluid ounces (US) "
         "| "
         "tons (short, 2000 lb)"},
    });
    // "fah" is one letter short of the four needed, and "kilo" is a prefix with no unit behind it.
    // "xyzzy" shows that the target is held to the same rule as the source.
    for (const char* request : {"1 hlep L", "1 fah C", "1 kilo g", "1 m xyzzy"})
        EXPECT_TRUE(converted(request).starts_with("unknown: ")) << converted(request);
}

// Bad expressions say the column of the fault; nothing grows without bound.
TEST(UnitConversion, MalformedExpressions) {
    // Columns count from 1 over the whole request, value included: in "1 m//s m" the second slash
    // is at column 5. In "(m^99)^99" each power passes alone, but together they make 9801, so the
    // fault is put at the outer one.
    expect_all({
        {"1 m//s m", "malformed: \"1 m//s m\": a unit is missing at column 5"},
        {"1 m^ m", "malformed: \"1 m^ m\": a whole power is wanted at column 5"},
        {"1 (m m", "malformed: \"1 (m m\": a bracket is not closed at column 3"},
        {"1 m^1000000 m", "malformed: \"1 m^1000000 m\": the power is too large at column 5"},
        {"1 (m^99)^99 m", "malformed: \"1 (m^99)^99 m\": the power is too large at column 9"},
        {"1 m", "malformed: \"1 m\": a unit is missing at column 2"},
        // An open bracket last: nothing is read past the words.
        {"5 m (", "malformed: \"5 m (\": a unit is missing at column 6"},
        {"5 (", "malformed: \"5 (\": a unit is missing at column 2"},
    });
    // Thirty nested brackets are balanced and would mean plain metres, yet they are refused for
    // their depth. Only the kind is compared.
    const std::string deep = "1 " + std::string(30, '(') + "m" + std::string(30, ')') + " m";
    EXPECT_EQ(converted(deep).substr(0, 10), "malformed:");
    EXPECT_EQ(converted("1 m " + std::string(2000, 'm')),
              "malformed: the units are too long to read");
}

// Values apart from the units (one a line of the input) convert on the decimals, as exactly.
TEST(UnitConversion, ValuesOneALine) {
    // The plan is made from the units alone and then used for value after value; a bad value is a
    // fault of that one result and leaves the plan usable. Only the result is written out here, so
    // the reciprocal plan below shows no note.
    UnitPlanning planning = plan_unit_conversion(shipped_model(), "F C", false);
    ASSERT_TRUE(planning.conversion);
    EXPECT_EQ(shown(planning.conversion->convert(Decimal("212"))), "100");
    EXPECT_EQ(shown(planning.conversion->convert(Decimal("-500"))), "below absolute zero");
    planning = plan_unit_conversion(shipped_model(), "ft/s mph", false);
    ASSERT_TRUE(planning.conversion);
    EXPECT_EQ(shown(planning.conversion->convert(Decimal("44"))), "30");
    planning = plan_unit_conversion(shipped_model(), "mpg L/100km", false);
    ASSERT_TRUE(planning.conversion);
    EXPECT_EQ(shown(planning.conversion->convert(Decimal("30"))), "7.840486111111111");
    planning = plan_unit_conversion(shipped_model(), "cm ft+in", false);
    ASSERT_TRUE(planning.conversion);
    EXPECT_EQ(shown(planning.conversion->convert(Decimal("180.34"))), "5 ft 11 in");
}

// The bulk path (decimals, a short product rounded at once) gives what the exact fractions give.
TEST(UnitConversion, ValuesOneALineAgreeWithTheExactFractions) {
    // The fixed start repeats the same test values at each run, and unsigned arithmetic wraps
    // round without undefined behaviour.
    unsigned state = 12345;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (const char* units : {"in cm", "kn m/s", "F C", "mpg L/100km", "ft/s mph", "lb kg"}) {
        const UnitPlanning planning = plan_unit_conversion(shipped_model(), units, false);
        ASSERT_TRUE(planning.conversion) << units;
        for (int i = 0; i < 500; ++i) {
            // Makes values such as "123456.789e-4", with exponents from -4 to 4. The cast to int
            // comes before the subtraction, since an unsigned 0 - 4 would wrap to a huge number.
            // No value is negative, so "F C" stays above absolute zero.
            const std::string value = std::to_string(next() % 1000000) + "." +
                                      std::to_string(next() % 1000) + "e" +
                                      std::to_string(static_cast<int>(next() % 9) - 4);
            const DecimalNumber typed = decimal_from_text(value);
            ValueFault fault = ValueFault::none;
            // The bulk path gets the typed number both as its exact decimal and as its value, and
            // gives an empty result on a fault.
            const auto fast = planning.conversion->convert_one(typed.exact(), typed.value(), fault);
            std::string exact = converted(value + " " + units);
            // The bulk result has no notes, so the reference loses its own; where there is none,
            // find gives npos and substr keeps the whole text.
            exact = exact.substr(0, exact.find(" [("));  // without the note
            EXPECT_EQ(fast ? number(fast->value()) : "fault", exact) << value << " " << units;
        }
    }
}

// A table's limit: only its units, and a prefixed unit only where the table names it.
TEST(UnitConversion, LimitedToATable) {
    // The limit is given by the units' full names, not by their symbols.
    const UnitModel kitchen =
        shipped_model().limited_to({"kilometres", "metres", "miles (statute)", "grams"});
    auto in_kitchen = [&](std::string_view request) {
        const UnitPlanning planning = plan_unit_conversion(kitchen, request, true);
        return planning.conversion ? shown(planning.conversion->result())
                                   : planning.refusal.message;
    };
    EXPECT_EQ(in_kitchen("1 mi km"), "1.609344");
    EXPECT_EQ(in_kitchen("1 km m"), "1000");
    // Metres are in the table, and a prefix could make "Mm" from them, but megametres are not
    // listed, so the word is unknown. "km" above works because kilometres are listed.
    EXPECT_EQ(in_kitchen("1 Mm m").substr(0, 17), "no unit is called");
    EXPECT_EQ(in_kitchen("1 ft m").substr(0, 17), "no unit is called");
}

TEST(UnitModelReading, RefusesABrokenLine) {
    std::string error;
    EXPECT_FALSE(read_unit_model("metres\tlength\tm\t1\t0\tsi\t-\n", error));
    EXPECT_EQ(error, "line 1: not eight fields");
    EXPECT_FALSE(read_unit_model("# c\nmetres\tlength\tmx\t1\t0\tsi\t-\tm\n", error));
    EXPECT_EQ(error, "line 2: no dimension \"mx\"");
    EXPECT_FALSE(read_unit_model("metres\tlength\tm\t1/0\t0\tsi\t-\tm\n", error));
    EXPECT_EQ(error, "line 1: no size \"1/0\"");
    // The good line ends in CR LF, which must not spoil the last field. The size is asserted
    // before the first unit is read, as an empty list has no element 0.
    const auto model = read_unit_model("metres\tlength\tm\t1\t0\tsi\tmeter\tm\r\n", error);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->units().size(), 1u);
    EXPECT_EQ(model->units()[0].names, std::vector<std::string>{"meter"});
}

}  // namespace
}  // namespace miv

namespace miv {
namespace {

// Lines of the same words with other values take the plan kept for the first: each must give
// what it gives read afresh, refusals included, whatever came before it.
TEST(UnitPlanCache, KeptPlansGiveWhatAFreshReadingGives) {
    // Neighbours mostly share their words and differ in their numbers, so a later one can meet the
    // plan of an earlier one. Some numbers belong to the units instead: the 100 and 50 in "per 100
    // km" and "per 50 km", or the powers in m^2 and m^3, must not be mixed up. Others change the
    // outcome under the same words: a zero, a minus sign, a zero denominator, or a size beyond a
    // double such as 1e999.
    const char* requests[] = {
        "5 ft 11 in cm",
        "6 ft 1 in cm",
        "0 ft 11 in cm",
        "5 ft 0 in cm",
        "-5 ft 11 in cm",
        "5 ft + 11 in cm",
        "5.5 ft 11.25 in cm",
        "1e999 ft 1 in cm",
        "1e3 ft 1 in cm",
        "3 3/8 in cm",
        "2 1/2 in cm",
        "1/2 in cm",
        "1/0 in cm",
        "0/1 in cm",
        "1 h 30 min min",
        "2 h 5 min min",
        "180.34 cm ft+in",
        "-180.34 cm ft+in",
        "71.99 in ft+in",
        "98.6 F C",
        "-40 F C",
        "-500 F C",
        "-40 C F",
        "30 mpg L/100km",
        "0 mpg L/100km",
        "8 L/100km mpg",
        "4 s/m m/s",
        "0 s/m m/s",
        "1 kWh/100km J/m",
        "7 kWh/100km J/m",
        "2 m^2 ft^2",
        "3 m^2 ft^2",
        "1 m^3 ft^3",
        "5 in in cm",
        "6 in in cm",
        "5 in cm",
        "6 in to cm",
        "1 in 5 cm",
        "2 in 5 cm",
        "5 ft + 3 kg m",
        "6 ft + 3 kg m",
        "5 ft 11 m",
        "5 ft 11 furlong",
        "1 gallon L",
        "2 gallon L",
        "5 foo cm",
        "6 foo cm",
        "1e-400 m cm",
        "1 m cm",
        "5'11\" cm",
        "6'1\" cm",
        "2,5 m cm",
        "3,75 m cm",
        "100 km/h m/s",
        "120 km/h m/s",
        "6 litres per 100 km mpg",
        "6 litres per 50 km mpg",
        "5 \xC2\xB5m nm",
        "6 \xC2\xB5m nm",
    };
    UnitConversionOptions fractions;
    fractions.fraction = 8;
    UnitConversionOptions comma;
    comma.decimal_comma = true;
    // Some requests suit only one setting, such as "2,5 m cm" with the decimal comma. The test
    // doesn't say what they give under the others, only that both paths agree.
    for (const UnitConversionOptions& options : {UnitConversionOptions{}, fractions, comma}) {
        // Each set of options starts with an empty cache, so no plan made under one set is met
        // under another.
        UnitPlanCache cache;
        // In the first round a request can meet only plans of the lines before it; in the second
        // the cache has already seen every request, refused ones included.
        for (int round = 0; round < 2; ++round) {
            for (const char* request : requests) {
                EXPECT_EQ(converted(request, options, &cache), converted(request, options))
                    << request << " in round " << round;
            }
        }
    }
}

// Lines of a sum whose values and unit ratios are short decimals are added on machine words:
// each gives what the exact fractions give, with values up to 19 digits (a result of more than
// 16 digits rounded once, a sum too large for the words taken by the fractions), and what GNU
// units gives (units -t -o %.16g, but for its binary noise: 0.9922333093750001, 36.99999999999999).
TEST(UnitPlanCache, QuickSumsGiveWhatTheExactFractionsGive) {
    // In the row with 1234567890123.45 ft the exact sum is 37629629290962.756254 cm, which is
    // rounded once to 16 digits and ends in .76.
    const Case known[] = {
        {"5 ft 11 in cm", "180.34"},
        {"1 mi 1 yd m", "1610.2584"},
        {"2 lb 3 oz kg", "0.992233309375"},
        {"2 h 30 min s", "9000"},
        {"3 ft 1 in in", "37"},
        {"0.001 ft 0.001 in cm", "0.03302"},
        {"123456789.123 ft 11 in cm", "3762962960.40904"},
        {"1234567890123.45 ft 0.0001 in cm", "37629629290962.76"},
        {"-5 ft 11 in cm", "-180.34"},
        {"0 ft 0 in cm", "0"},
    };
    UnitPlanCache cache;
    for (int round = 0; round < 2; ++round) {  // planned, then kept
        for (const Case& c : known)
            EXPECT_EQ(converted(c.request, {}, &cache), c.expected) << c.request;
    }

    unsigned state = 2027;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    // 1 to 19 digits, some of them after a point.
    auto value = [&] {
        // Digits are drawn one by one, so leading zeros occur. The shift drops the generator's
        // lowest bits, which repeat after a short cycle.
        std::string digits;
        for (unsigned n = next() % 19 + 1; n > 0; --n)
            digits += static_cast<char>('0' + (next() >> 8) % 10);
        // About two values in three get a point. Its place is below the length, so it may come
        // first, as in ".25", but never last.
        if (next() % 3 != 0) digits.insert(next() % digits.size(), ".");
        return digits;
    };
    // Each form holds the text before the first value, between the two values and after the
    // second: the first gives requests like "5 ft 11 in cm". In some the target is also one of the
    // units added, as in " in in" and " in ft".
    const char* forms[][3] = {
        {"", " ft ", " in cm"}, {"", " mi ", " yd m"},   {"", " lb ", " oz kg"},
        {"", " h ", " min s"},  {"-", " ft ", " in mm"}, {"", " ft + ", " in in"},
        {"", " ft ", " in ft"}, {"", " kg ", " g lb"},   {"", " km ", " m Mm"},
        {"", " nmi ", " m nm"},
    };
    UnitConversionOptions comma;
    comma.decimal_comma = true;
    for (const UnitConversionOptions& options : {UnitConversionOptions{}, comma}) {
        // One cache serves all ten forms, and the 200 requests of a form differ only in their
        // values, so the kept plan is tried with many lengths and places of the point.
        UnitPlanCache lines;
        for (const auto& form : forms) {
            for (int i = 0; i < 200; ++i) {
                std::string request = form[0] + value() + form[1] + value() + form[2];
                // The forms contain no point themselves, so only the values' points turn into
                // commas.
                if (options.decimal_comma) std::replace(request.begin(), request.end(), '.', ',');
                EXPECT_EQ(converted(request, options, &lines), converted(request, options))
                    << request;
            }
        }
    }
}

}  // namespace
}  // namespace miv
