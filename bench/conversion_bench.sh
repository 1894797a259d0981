#!/usr/bin/env bash
# One conversion through the decimal path (the typed text read, the product by the factor read
# once, exact at 50 digits and rounded once, and the shown text) against the same conversion on
# plain doubles, with the Google Benchmark program the build makes when the library is
# installed: by a repeating factor (one third), a short factor, and a temperature formula.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

program="$MIV_BIN/decimal_conversion_bench"
if [ ! -x "$program" ]; then
    echo "bench: $program was not built: install Google Benchmark (apt-get install libbenchmark-dev) and build again" >&2
    bench_row miv "one conversion, decimal path" - "the same on doubles" - skipped "≤ 3.00"
    exit 0
fi

csv=$("$program" --benchmark_format=csv --benchmark_repetitions="$BENCH_RUNS" \
    --benchmark_report_aggregates_only=true 2>/dev/null)
median() { # the median CPU time of one benchmark, in microseconds
    awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.2f\n", $4 / 1000 }' <<<"$csv"
}
theirs=$(median conversion_on_doubles)
row() { # benchmark, case, goal
    local ours ratio
    ours=$(median "$1")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f\n", a / b }')
    bench_row miv "$2" "$ours µs" "the same on doubles" "$theirs µs" "$ratio" "$3"
}
row conversion_through_decimals "one conversion, repeating factor, CPU" "≤ 3.00"
row conversion_short_factor "one conversion, short factor, CPU" "≤ 3.00"
# A formula is two operations, a division among them, and the absolute-zero test, where the
# doubles do one product: for scale only.
row conversion_temperature "one temperature conversion, CPU" info
