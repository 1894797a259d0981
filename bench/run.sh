#!/usr/bin/env bash
# Runs every bench/*_bench.sh (or those named by the given words: `miv` is miv_bench.sh, not
# mivdat_bench.sh) and prints one table of ratios against the standard tools. Builds first;
# installs nothing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

make -s build >/dev/null || { echo "bench: the build failed" >&2; exit 1; }
export MIV_BIN=$root/build/bin
export BENCH_RUNS=${BENCH_RUNS:-5}

scripts=()
for script in bench/*_bench.sh; do
    name=$(basename "$script")
    if [ $# -eq 0 ]; then scripts+=("$script"); continue; fi
    for want in "$@"; do
        if [[ $name == "$want"_bench.sh ]]; then scripts+=("$script"); break; fi
    done
done

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Measured $(date -u +%Y-%m-%d) on $cpu, $(nproc) cores, $(uname -sr)," \
    "$BENCH_RUNS runs per row (medians; ratio = ours / theirs)."
echo
echo "| program | case | ours | standard tool | theirs | ratio | goal |"
echo "|---|---|---:|---|---:|---:|---|"
failed=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for script in "${scripts[@]}"; do
    echo "bench: $script" >&2
    if ! bash "$script" | tee -a "$rows"; then
        echo "bench: $script failed" >&2
        failed=1
    fi
done
# The rows whose ratio is past their goal ("≤ x" or "= x"), or that were skipped.
echo
awk -F' *[|] *' '
    { ratio = $7; goal = $8; bound = goal; sub(/^[^0-9]*/, "", bound) }
    ratio == "skipped" { missed = missed "\n- " $2 ": " $3 " (skipped)"; next }
    goal ~ /^≤/ && ratio + 0 > bound + 0 { missed = missed "\n- " $2 ": " $3 " (" ratio ")"; next }
    goal ~ /^=/ && ratio + 0 != bound + 0 { missed = missed "\n- " $2 ": " $3 " (" ratio ")" }
    END { print (missed == "" ? "Every goal is met." : "Past the goal:" missed) }' "$rows"
exit $failed
