// One conversion the way the conversion screen does it: the typed text read into a decimal
// number, put through the record's conversion step (made once when the screen opens: the
// factor read, or the formula's scales found), multiplied by the factor at 50 digits,
// rounded once to the double shown, and its text. The fast path takes these where the digits
// fit the machine words; the library's path is timed beside it on the same numbers.
#include <benchmark/benchmark.h>

#include <string>

#include "convert/conversion_step.h"
#include "formats/number_text.h"
#include "numbers/decimal_number.h"

namespace {

// The record as a table's reader gives it, its factor read once.
void convert_typed(benchmark::State& state, const char* from, const char* to,
                   const char* factor_text, const char* category) {
    const miv::ConversionStep step(*miv::data_record_of(from, to, factor_text, category), false);
    for (auto _ : state) {
        const miv::DecimalNumber value = miv::decimal_from_text("4.35");
        const miv::ConvertedValue result = step.apply(value);
        std::string text = miv::number_text(result.value ? result.value->value() : 0);
        benchmark::DoNotOptimize(text);
    }
}

// A repeating factor: 3.333E-01 is one third, carried to 50 digits.
void conversion_through_decimals(benchmark::State& state) {
    convert_typed(state, "feet", "yards", "3.333E-01", "length");
}
BENCHMARK(conversion_through_decimals);

// A short factor: inches to centimetres.
void conversion_short_factor(benchmark::State& state) {
    convert_typed(state, "inches", "centimetres", "2.540E+00", "length");
}
BENCHMARK(conversion_short_factor);

// A temperature formula with a division, which the library computes.
void conversion_temperature(benchmark::State& state) {
    convert_typed(state, "fahrenheit", "celsius", "INTERNAL", "temperature");
}
BENCHMARK(conversion_temperature);

// For scale: the same product on doubles alone, and its text.
void conversion_on_doubles(benchmark::State& state) {
    double input = 4.35;
    double factor = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        std::string text = miv::number_text(input * factor);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(conversion_on_doubles);

}  // namespace

BENCHMARK_MAIN();
