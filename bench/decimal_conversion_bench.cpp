// One conversion the way the conversion screen does it: the typed text and the factor text read
// into decimal numbers, multiplied at 50 digits, rounded once to the double shown, and its text.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/number_text.h"
#include "numbers/decimal_number.h"

namespace {

void conversion_through_decimals(benchmark::State& state) {
    for (auto _ : state) {
        miv::DecimalNumber input = miv::decimal_from_text("4.35");
        miv::DecimalNumber factor = miv::decimal_from_factor("3.333E-01");
        auto result = miv::multiply(input, factor);
        std::string text = miv::number_text(result ? result->value() : 0);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(conversion_through_decimals);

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
