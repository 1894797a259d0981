// The unit model against the tables: both are written from the same exact definitions, so each
// factor of a table is the ratio of its two units' sizes in the model, to the digits the
// factor field holds.
#include "units/unit_model.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <map>
#include <string>

#include "data/shipped_files.h"
#include "formats/data_record.h"
#include "numbers/decimal_number.h"

namespace miv {
namespace {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// The model's sizes are written without leading zeros.
Rational fraction(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return Rational(Integer(text));
    return Rational(Integer(text.substr(0, slash)), Integer(text.substr(slash + 1)));
}

Rational power_of_ten(int n) {
    Integer p = 1;
    for (int i = 0; i < std::abs(n); ++i) p *= 10;
    return n >= 0 ? Rational(p) : Rational(1) / Rational(p);
}

// The factor text's value, and half a unit of its last digit: how far the field's digits
// may be from the exact ratio. A repeating last digit (3.333E-01) goes on for ever.
struct Field {
    Rational value, tolerance;
    bool repeating = false;
};

Field read_field(const std::string& text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    std::string digits = mantissa;
    if (point != std::string::npos) digits.erase(point, 1);
    // A leading 0 would make the digits octal to the integer's reading.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    Field field;
    field.value = Rational(Integer(digits)) * power_of_ten(exponent - decimals);
    field.tolerance = power_of_ten(exponent - decimals) / 2;
    field.repeating = e != std::string::npos && mantissa.size() >= 4 &&
                      mantissa[mantissa.size() - 1] == mantissa[mantissa.size() - 2] &&
                      mantissa[mantissa.size() - 2] == mantissa[mantissa.size() - 3];
    return field;
}

const UnitModel& model() {
    static const UnitModel read = [] {
        std::string error;
        auto m = read_unit_model(shipped::read_source("miv.unt"), error);
        EXPECT_TRUE(m) << error;
        return m ? *m : UnitModel();
    }();
    return read;
}

TEST(UnitModel, EveryTableFactorIsTheRatioOfTheModelsSizes) {
    std::map<std::string, const ModelUnit*> by_name;
    for (const ModelUnit& unit : model().units()) {
        by_name[unit.name] = &unit;
        for (const std::string& name : unit.names) by_name.emplace(name, &unit);
    }
    std::size_t checked = 0;
    for (const char* table : {"metric.dat", "metric1.dat", "science.dat", "kitchen.dat"}) {
        for (const std::string& line : shipped::lines_of(shipped::read_source(table))) {
            if (line.empty()) continue;
            std::string data = line.substr(0, std::min(line.size(), kDataWidth));
            data.resize(kDataWidth, ' ');
            const auto record = decode_data_record(data);
            ASSERT_TRUE(record) << line;
            const auto from = by_name.find(record->from_unit);
            const auto to = by_name.find(record->to_unit);
            ASSERT_NE(from, by_name.end()) << table << ": " << record->from_unit;
            ASSERT_NE(to, by_name.end()) << table << ": " << record->to_unit;
            EXPECT_EQ(from->second->dimension, to->second->dimension) << line;
            if (record->factor_text == "INTERNAL") {
                EXPECT_EQ(from->second->kind, "temperature") << line;
                EXPECT_EQ(to->second->kind, "temperature") << line;
                continue;
            }
            const Rational exact = fraction(from->second->size) / fraction(to->second->size);
            SCOPED_TRACE(line);
            const Field field = read_field(record->factor_text);
            if (field.repeating) {
                // The reading carries the digit on: it is the ratio to a double's precision.
                const double relative =
                    std::fabs(decimal_from_factor(record->factor_text).exact().to_double() /
                                  static_cast<double>(exact) -
                              1);
                EXPECT_LT(relative, 1e-15) << table << ": " << line;
            } else {
                EXPECT_LE(abs(field.value - exact), field.tolerance) << table << ": " << line;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1500u);
}

// The temperature scales' offsets: SI is (value + offset) x size.
TEST(UnitModel, TemperatureScales) {
    std::map<std::string, std::string> scales;  // name -> "size offset"
    for (const ModelUnit& unit : model().units()) {
        if (unit.kind == "temperature") scales[unit.name] = unit.size + " " + unit.offset;
    }
    EXPECT_EQ(scales["degrees Celsius"], "1 5463/20");
    EXPECT_EQ(scales["degrees Fahrenheit"], "5/9 45967/100");
    EXPECT_EQ(scales["degrees Rankine"], "5/9 0");
    EXPECT_EQ(scales["kelvins"], "1 0");
}

}  // namespace
}  // namespace miv
