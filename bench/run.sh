#!/usr/bin/env bash
# Runs every bench/*_bench.sh (or those named by the given words: `miv` is miv_bench.sh, not
# mivdat_bench.sh) and prints one table of ratios against the standard tools. Builds first;
# installs nothing. `--cores N` pins every script, and so both sides of every row, to the first
# N processors (taskset), as on a machine of N cores.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cores=""
words=()
while [ $# -gt 0 ]; do
    case $1 in
        --cores)
            [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "bench: --cores takes a number" >&2; exit 2; }
            cores=$2
            shift 2
            ;;
        --cores=*) cores=${1#--cores=}; shift ;;
        *) words+=("$1"); shift ;;
    esac
done
set -- "${words[@]+"${words[@]}"}"
pin=()
if [ -n "$cores" ]; then
    command -v taskset >/dev/null 2>&1 ||
        { echo "bench: --cores needs taskset: apt-get install util-linux" >&2; exit 1; }
    [ "$cores" -le "$(nproc --all)" ] ||
        { echo "bench: --cores $cores: the machine has $(nproc --all)" >&2; exit 2; }
    pin=(taskset -c "0-$((cores - 1))")
fi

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
where="$(nproc) cores"
[ -n "$cores" ] && where="$(nproc --all) cores, every row pinned to $cores (taskset -c 0-$((cores - 1)))"
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $cpu, $where, $(uname -sr), load" \
    "$(cut -d' ' -f1-3 /proc/loadavg), $BENCH_RUNS runs per row (medians; ratio = ours / theirs)."
echo
echo "| program | case | ours | standard tool | theirs | ratio | goal |"
echo "|---|---|---:|---|---:|---:|---|"
failed=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for script in "${scripts[@]}"; do
    echo "bench: $script" >&2
    if ! "${pin[@]}" bash "$script" | tee -a "$rows"; then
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
