// Every conversion of every shipped table, on a few typed values, against exact rational
// arithmetic: the double kept is the one nearest the true answer, and an answer of at most 15
// significant digits is shown as exactly those digits, with no binary noise.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "convert/temperature_conversion.h"
#include "data/shipped_files.h"
#include "formats/data_record.h"
#include "formats/number_text.h"
#include "numbers/decimal_number.h"

namespace miv {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

cpp_rational power_of_ten(long exponent) {
    cpp_int p = 1;
    for (long i = 0; i < std::labs(exponent); ++i) p *= 10;
    return exponent >= 0 ? cpp_rational(p) : cpp_rational(cpp_int(1), p);
}

struct Mantissa {
    cpp_rational value;
    long fraction_digits = 0;
};

// "-12.5E-3" or "2.5D+02" as an exact rational, and how many digits followed the point.
Mantissa parse_decimal(const std::string& text, long* exponent_out = nullptr) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    cpp_int digits = 0;
    long fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            if (point) ++fraction;
        } else {
            break;
        }
    }
    long exponent = 0;
    if (i < text.size()) exponent = std::stol(text.substr(i + 1));
    if (exponent_out) *exponent_out = exponent;
    cpp_rational value = cpp_rational(digits) * power_of_ten(exponent - fraction);
    return {negative ? cpp_rational(-value) : value, fraction};
}

// A table factor as the rational it stands for: an exponent form whose last three mantissa
// digits repeat is that digit repeating for ever (3.333E-01 is one third).
cpp_rational factor_value(const std::string& text) {
    const std::size_t e = text.find_first_of("Ee");
    if (e == std::string::npos || e < 3 || text[e - 1] != text[e - 2] ||
        text[e - 1] != text[e - 3]) {
        return parse_decimal(text).value;
    }
    long exponent = 0;
    const Mantissa m = parse_decimal(text, &exponent);
    const cpp_rational tail =
        cpp_rational(text[e - 1] - '0', 9) * power_of_ten(exponent - m.fraction_digits);
    return m.value + tail;
}

// The significant digits of a rational when it is a terminating decimal; nothing otherwise.
std::optional<int> significant_digits(const cpp_rational& x) {
    if (x == 0) return 1;
    cpp_int den = denominator(x);
    int scale = 0;
    while (den % 10 == 0) den /= 10, ++scale;
    while (den % 2 == 0) den /= 2, ++scale;
    while (den % 5 == 0) den /= 5, ++scale;
    if (den != 1) return std::nullopt;
    cpp_int whole = abs(numerator(cpp_rational(x * power_of_ten(scale))));
    while (whole % 10 == 0) whole /= 10;
    return static_cast<int>(whole.str().size());
}

// The double nearest a rational: its decimal expansion to 60 digits, rounded by strtod.
double nearest_double(const cpp_rational& x) {
    using Wide = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<80>>;
    const Wide wide = Wide(numerator(x)) / Wide(denominator(x));
    return std::strtod(wide.str(60, std::ios_base::scientific).c_str(), nullptr);
}

// The value shown, read back as a rational (" .889" is 889/1000, " 1D+20" is 10^20).
cpp_rational shown_value(const std::string& shown) {
    std::string text;
    for (char c : shown) {
        if (c != ' ') text += c == 'D' ? 'E' : c;
    }
    return parse_decimal(text).value;
}

// Each scale to kelvin and back, exactly: an oracle apart from the twelve formulas.
enum class Scale { none, celsius, fahrenheit, kelvin, rankine };

Scale scale_of(const std::string& unit) {
    std::string lower;
    for (char c : unit) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Scale scale = Scale::none;
    if (lower.find("celsius") != std::string::npos) scale = Scale::celsius;
    if (lower.find("fahrenheit") != std::string::npos) scale = Scale::fahrenheit;
    if (lower.find("kelvin") != std::string::npos) scale = Scale::kelvin;
    if (lower.find("rankine") != std::string::npos) scale = Scale::rankine;
    return scale;
}

cpp_rational to_kelvin(Scale scale, const cpp_rational& t) {
    switch (scale) {
        case Scale::celsius:
            return t + cpp_rational(27315, 100);
        case Scale::fahrenheit:
            return (t + cpp_rational(45967, 100)) * cpp_rational(5, 9);
        case Scale::rankine:
            return t * cpp_rational(5, 9);
        default:
            return t;
    }
}

cpp_rational from_kelvin(Scale scale, const cpp_rational& k) {
    switch (scale) {
        case Scale::celsius:
            return k - cpp_rational(27315, 100);
        case Scale::fahrenheit:
            return k * cpp_rational(9, 5) - cpp_rational(45967, 100);
        case Scale::rankine:
            return k * cpp_rational(9, 5);
        default:
            return k;
    }
}

std::vector<data_record> records_of(const std::string& table) {
    const std::string bytes = shipped::prepare_table(table).text;
    std::vector<data_record> records;
    for (std::size_t at = 0; at + kDataRecordLength <= bytes.size(); at += kDataRecordLength) {
        if (auto record = decode_data_record(std::string_view(bytes).substr(at, kDataWidth))) {
            records.push_back(*record);
        }
    }
    return records;
}

class ShippedConversions : public testing::TestWithParam<std::string> {};

TEST_P(ShippedConversions, ShowTheDecimalAnswerAndKeepTheNearestDouble) {
    const std::vector<data_record> records = records_of(GetParam());
    ASSERT_FALSE(records.empty());
    int exact_answers = 0;
    for (const data_record& record : records) {
        for (const char* typed_text : {"1", "2.5", "100", "-40", ".3", "12.34"}) {
            const std::string typed = typed_text;
            SCOPED_TRACE(typed + " " + record.from_unit + " -> " + record.to_unit + " (" +
                         record.factor_text + ")");
            const DecimalNumber value = decimal_from_text(typed);
            std::optional<DecimalNumber> result;
            cpp_rational expected;
            if (is_formula(record)) {
                const TemperatureResult converted = temperature_conversion(value, record);
                const cpp_rational t = parse_decimal(typed).value;
                // Colder than absolute zero (-40 kelvin) is no temperature: refused.
                if (to_kelvin(scale_of(record.from_unit), t) < 0) {
                    EXPECT_TRUE(converted.below_absolute_zero);
                    continue;
                }
                result = converted.result;
                expected =
                    from_kelvin(scale_of(record.to_unit), to_kelvin(scale_of(record.from_unit), t));
            } else {
                result = multiply(value, decimal_from_factor(record.factor_text));
                expected = parse_decimal(typed).value * factor_value(record.factor_text);
            }
            ASSERT_TRUE(result);
            EXPECT_EQ(number_text(result->value(), NumberDigits::exact),
                      number_text(nearest_double(expected), NumberDigits::exact));
            const std::optional<int> digits = significant_digits(expected);
            if (digits && *digits <= 15) {
                ++exact_answers;
                const std::string shown = number_text(result->value());
                EXPECT_TRUE(shown_value(shown) == expected) << "shown as " << shown;
            }
        }
    }
    // The check above must have something to bite on in every table.
    EXPECT_GT(exact_answers, static_cast<int>(records.size()));
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedConversions,
                         testing::Values("metric.dat", "metric1.dat", "science.dat", "kitchen.dat"),
                         [](const testing::TestParamInfo<std::string>& param_info) {
                             return param_info.param.substr(0, param_info.param.find('.'));
                         });

}  // namespace
}  // namespace miv
