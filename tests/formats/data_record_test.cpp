#include "formats/data_record.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

// A data line in its columns: from 1, to 36, factor 71, category 86.
std::string columns(std::string from, std::string to, std::string factor, std::string category) {
    // resize cuts as well as pads, so an over-long argument cannot push the later columns out of
    // place.
    from.resize(35, ' ');
    to.resize(35, ' ');
    factor.resize(15, ' ');
    return from + to + factor + category;
}

TEST(DataLine, IsCutOrPaddedTo105ThenMarked) {
    struct Case {
        std::string line;
        std::string data;
    };
    const Case cases[] = {
        {"", std::string(105, ' ')},
        {"inches", "inches" + std::string(99, ' ')},
        {"   ", std::string(105, ' ')},
        {std::string(105, 'x'), std::string(105, 'x')},
        {std::string(104, 'x') + "yz<", std::string(104, 'x') + "y"},
    };
    for (const auto& c : cases) {
        std::string record = encode_data_line(c.line);
        // 105 data characters plus "<", CR and LF.
        EXPECT_EQ(record.size(), 108u);
        EXPECT_EQ(record, c.data + "<\r\n") << c.line;
    }
    // A record read back through the writer is unchanged: the marker falls beyond column 105.
    std::string once = encode_data_line("Inches  centimetres");
    EXPECT_EQ(encode_data_line(once.substr(0, 106)), once);
}

TEST(DataRecord, DecodesTrimmedFieldsAndTheFactor) {
    auto record =
        decode_data_record(columns("  inches", "centimetres", "   2.54", "length") + "      ");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->from_unit, "inches");
    EXPECT_EQ(record->to_unit, "centimetres");
    EXPECT_EQ(record->factor_text, "2.54");
    EXPECT_DOUBLE_EQ(record->factor, 2.54);
    EXPECT_EQ(record->category, "length");
    EXPECT_FALSE(is_formula(*record));

    // A long category is cut at column 105; a short record simply has empty fields.
    auto cut = decode_data_record(columns("a", "b", "1", std::string(20, 'c') + "dd"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->category, std::string(20, 'c'));
    auto shortened = decode_data_record("feet");
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->from_unit, "feet");
    EXPECT_EQ(shortened->to_unit, "");
    // An empty factor field reads as 0 and the record stays usable, unlike a factor beyond the
    // range, which gives no record.
    EXPECT_EQ(shortened->factor, 0);
}

TEST(DataRecord, InternalIsAFormulaInAnyCase) {
    auto formula = decode_data_record(columns("Celsius", "Fahrenheit", "  INTERNAL ", "temp"));
    ASSERT_TRUE(formula);
    EXPECT_TRUE(is_formula(*formula));
    // An empty factor field also gives 0, so the factor alone cannot mark a formula.
    EXPECT_EQ(formula->factor, 0);
    auto lower = decode_data_record(columns("Celsius", "Fahrenheit", "internal", "temp"));
    ASSERT_TRUE(lower);
    EXPECT_TRUE(is_formula(*lower));
    EXPECT_EQ(lower->factor, 0);
}

// The factor is read once, for the double and the exact decimal text together: a repeated
// last digit written out past 50 digits, the text cut where the number ends.
TEST(DataRecord, TheFactorsExactTextIsReadWithIt) {
    struct Case {
        const char* text;
        double factor;
        std::string exact;
    } cases[] = {
        {"2.54", 2.54, "2.54"}, {"3.333E-01", 1.0 / 3, "3.333" + std::string(60, '3') + "E-01"},
        {"12abc", 12, "12"},    {"INTERNAL", 0, ""},
        {"junk", 0, ""},
    };
    for (const Case& c : cases) {
        const auto record = decode_data_record(columns("a", "b", c.text, "c"));
        ASSERT_TRUE(record) << c.text;
        EXPECT_EQ(record->factor, c.factor) << c.text;
        EXPECT_EQ(record->factor_exact, c.exact) << c.text;
    }
    EXPECT_EQ(data_record_of("a", "b", "3.333E-01", "c")->factor_exact, cases[1].exact);
}

TEST(DataRecord, FactorBeyondRangeMakesTheRecordUnusable) {
    EXPECT_FALSE(decode_data_record(columns("a", "b", "1E999", "c")));
}

// The expected number is the first byte, with a-z upper-cased, less 64: 'a' becomes 'A', 65 - 64 =
// 1, and '[' gives 91 - 64 = 27.
TEST(LetterNumber, UpperCasesOnlyAtoZ) {
    EXPECT_EQ(letter_number("Acre"), 1);
    EXPECT_EQ(letter_number("acre"), 1);
    EXPECT_EQ(letter_number("zone"), 26);
    EXPECT_EQ(letter_number("@x"), 0);
    EXPECT_EQ(letter_number("[x"), 27);
    EXPECT_EQ(letter_number("{x"), 59);  // a brace is not upper-cased
    EXPECT_EQ(letter_number("1 foot"), -15);
    EXPECT_EQ(letter_number(" foot"), -32);
    EXPECT_EQ(letter_number("\x80"), 64);  // CP437 bytes count as unsigned
    EXPECT_LT(letter_number(""), 0);
}

}  // namespace
}  // namespace miv
