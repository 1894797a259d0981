#!/usr/bin/env bash
# One conversion through the decimal path (typed text and factor text read, the 50-digit
# product, the one rounding and the shown text) against the same conversion on plain doubles,
# with the Google Benchmark program the build makes when the library is installed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

program="$MIV_BIN/decimal_conversion_bench"
if [ ! -x "$program" ]; then
    echo "bench: $program was not built: install Google Benchmark (apt-get install libbenchmark-dev) and build again" >&2
    bench_row miv "one conversion, decimal path" - "the same on doubles" - skipped info
    exit 0
fi

csv=$("$program" --benchmark_format=csv --benchmark_repetitions="$BENCH_RUNS" \
    --benchmark_report_aggregates_only=true 2>/dev/null)
median() { # the median CPU time of one benchmark, in microseconds
    awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.2f\n", $4 / 1000 }' <<<"$csv"
}
ours=$(median conversion_through_decimals)
theirs=$(median conversion_on_doubles)
ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f\n", a / b }')
bench_row miv "one conversion, decimal path, CPU" "$ours µs" "the same on doubles" "$theirs µs" \
    "$ratio" info
