#!/usr/bin/env bash
# miv -c in bulk: 10^6 values from stdin through one conversion (inches to centimetres) against
# awk doing the same product on doubles. Both are checked first: miv's result must be the exact
# decimal product where awk shows binary noise. Then one call, `miv -c 5 mi km`, against GNU
# units doing the same (a run of ONESHOT_BENCH_CALLS calls each, default 200, wall time). Rows as bench/README.md says; run alone with
# MIV_BIN unset it builds first. ONESHOT_BENCH_VALUES sets the count (default 1000000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
if [ -z "${MIV_BIN:-}" ]; then
    make -s -C "$root" build >/dev/null
    MIV_BIN=$root/build/bin
fi
miv=$MIV_BIN/miv
data=$(cd "$MIV_BIN/.." && pwd)/data
n=${ONESHOT_BENCH_VALUES:-1000000}

work=$(mktemp -d "${TMPDIR:-/tmp}/oneshot-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$data"/*.dat "$data"/miv.sym "$data"/miv.unt "$work"/
cd "$work"

# Values as people keep them: up to six whole digits and two decimals.
awk -v n="$n" 'BEGIN { srand(42); for (i = 0; i < n; i++)
    printf "%d.%02d\n", int(rand() * 1000000), int(rand() * 100) }' >values.txt
theirs_command="awk '{printf \"%.16g\\n\", \$1*2.54}' values.txt"

"$miv" -c - in cm <values.txt >ours.txt
bash -c "$theirs_command" >theirs.txt
[ "$(wc -l <ours.txt)" = "$n" ] || { echo "oneshot_bench: miv -c printed $(wc -l <ours.txt) lines" >&2; exit 1; }
# Every result of ours has at most the digits of the value and the factor together (at most 8
# decimals here): the exact product. awk's differ where the double product is not exact.
awk 'length($0) - index($0, ".") > 4 + 4 && index($0, ".") > 0 { bad++ }
     END { exit bad > 0 }' ours.txt || { echo "oneshot_bench: miv -c shows binary noise" >&2; exit 1; }
noise=$(paste ours.txt theirs.txt | awk '$1 != $2 { d++ } END { print d + 0 }')

read -r ours theirs ratio < <(bench_pair cpu "true" "'$miv' -c - in cm <values.txt" "$theirs_command")
count=$n; [ "$n" = 1000000 ] && count="10^6"
bench_row miv "-c: $count values from stdin, inches to cm, CPU (awk: binary noise in $noise)" \
    "$ours s" "\`awk '{printf \"%.16g\\n\", \$1*2.54}'\`" "$theirs s" "$(bench_ratio_text "$ratio")" "≤ 0.80"

# The unit model's other forms on the same values, against the simple pair: a compound
# (kWh/100km to J/m, the value times 36 exactly), and request lines each holding a sum.
"$miv" -c - kWh/100km J/m <values.txt >compound.txt
[ "$(head -1 compound.txt)" = "$(head -1 values.txt | awk '{ printf "%.10g", $1 * 36 }')" ] ||
    { echo "oneshot_bench: miv -c - kWh/100km J/m is not the value times 36" >&2; exit 1; }
read -r ours theirs ratio < <(bench_pair cpu "true" "'$miv' -c - kWh/100km J/m <values.txt" \
    "'$miv' -c - in cm <values.txt")
bench_row miv "-c: $count values from stdin, kWh/100km to J/m (a compound), CPU" "$ours s" \
    "\`miv -c - in cm\`" "$theirs s" "$(bench_ratio_text "$ratio")" "≤ 2.00"
awk -v n="$n" 'BEGIN { srand(7); for (i = 0; i < n; i++)
    printf "%d ft %d in cm\n", int(rand() * 10), int(rand() * 12) }' >sums.txt
"$miv" -c <sums.txt >sums_out.txt
[ "$(wc -l <sums_out.txt)" = "$n" ] ||
    { echo "oneshot_bench: miv -c printed $(wc -l <sums_out.txt) sums" >&2; exit 1; }
read -r ours theirs ratio < <(bench_pair cpu "true" "'$miv' -c <sums.txt" \
    "'$miv' -c - in cm <values.txt")
bench_row miv "-c: $count request lines of a sum (5 ft 11 in cm), CPU" "$ours s" \
    "\`miv -c - in cm\`" "$theirs s" "$(bench_ratio_text "$ratio")" "≤ 2.00"

# One call, from exec to the result: what runs before the first result is all there is.
if bench_need units "apt-get install units (GNU units, the standard tool of this row)"; then
    calls=${ONESHOT_BENCH_CALLS:-200}
    [ "$("$miv" -c 5 mi km)" = "$(units -t '5 mi' km)" ] ||
        { echo "oneshot_bench: miv -c 5 mi km and units differ" >&2; exit 1; }
    read -r ours theirs ratio < <(bench_pair wall "true" \
        "for ((i = 0; i < $calls; i++)); do '$miv' -c 5 mi km; done >/dev/null" \
        "for ((i = 0; i < $calls; i++)); do units -t '5 mi' km; done >/dev/null")
    per_call() { awk -v t="$1" -v n="$calls" 'BEGIN { printf "%.2f ms", t * 1000 / n }'; }
    bench_row miv "-c 5 mi km: one call, wall" "$(per_call "$ours")" "\`units -t '5 mi' km\`" \
        "$(per_call "$theirs")" "$(bench_ratio_text "$ratio")" "≤ 0.60"
else
    bench_row miv "-c 5 mi km: one call, wall" "" "\`units -t '5 mi' km\`" "" skipped "≤ 0.60"
fi
