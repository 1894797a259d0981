#!/usr/bin/env bash
# Times quordell against `LC_ALL=C sort -f` on the same files, in the same run, and prints the
# ratio and the peak memory of both. Usage: bench/quordell_bench.sh [lines ...]
# (default 100000 1000000). Needs GNU time (/usr/bin/time; Debian package "time").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
repeats=${REPEATS:-3}

if [ ! -x /usr/bin/time ]; then
    echo "needs GNU time for the peak memory: apt-get install time" >&2
    exit 1
fi
make -s -C "$root" build >/dev/null
quordell=$root/build/bin/quordell

work=$(mktemp -d "${TMPDIR:-/tmp}/quordell-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Runs a command on a fresh copy of the input; prints "seconds peak_kb" of the best of the runs.
measure() {
    local input=$1; shift
    local best="" peak=0
    for ((i = 0; i < repeats; i++)); do
        cp "$input" w.txt
        local start end kb
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o mem.txt "$@" >/dev/null
        end=$(date +%s%N)
        kb=$(tail -1 mem.txt)
        local ns=$((end - start))
        if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
        if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
    done
    awk -v ns="$best" -v kb="$peak" 'BEGIN { printf "%.3f %d\n", ns / 1e9, kb }'
}

printf '%-9s %-6s %8s %10s %9s %6s %12s %10s %8s\n' lines kind file_MB quordell_s sort_s ratio \
    quordell_MB sort_MB mem/file
for n in "${sizes[@]}"; do
    for kind in table dups; do
        awk -v n="$n" -v kind="$kind" -v seed=42 -f "$root/bench/gen_lines.awk" > input.txt
        read -r q_s q_kb < <(measure input.txt "$quordell" w.txt)
        # The sorted file must be in key order (its CR LF endings aside).
        tr -d '\r' < w.txt | LC_ALL=C sort -f -s -c || { echo "quordell output not sorted" >&2; exit 1; }
        read -r s_s s_kb < <(measure input.txt env LC_ALL=C sort -f w.txt -o w.txt)
        bytes=$(stat -c %s input.txt)
        awk -v n="$n" -v kind="$kind" -v bytes="$bytes" -v q="$q_s" -v s="$s_s" -v qk="$q_kb" \
            -v sk="$s_kb" 'BEGIN {
                printf "%-9d %-6s %8.1f %10.3f %9.3f %6.2f %12.1f %10.1f %8.2f\n", n, kind,
                    bytes / 1048576, q, s, q / s, qk / 1024, sk / 1024, qk * 1024 / bytes }'
    done
done
