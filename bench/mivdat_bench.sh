#!/usr/bin/env bash
# mivdat against an awk script doing the same fixed-width rewrite and index
# (bench/mivdat_equivalent.awk, then the rename), on copies of one sorted table, in turn. Rows as
# bench/README.md says; run alone with MIV_BIN unset it builds first. MIVDAT_BENCH_LINES sets
# the sizes (default 1000000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
if [ -z "${MIV_BIN:-}" ]; then
    make -s -C "$root" build >/dev/null
    MIV_BIN=$root/build/bin
fi
mivdat=$MIV_BIN/mivdat
equivalent=$root/bench/mivdat_equivalent.awk
read -r -a sizes <<<"${MIVDAT_BENCH_LINES:-1000000}"

work=$(mktemp -d "${TMPDIR:-/tmp}/mivdat-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

lines_text() {
    case $1 in
        1000000) echo "10^6" ;;
        100000) echo "10^5" ;;
        *) echo "$1" ;;
    esac
}

for n in "${sizes[@]}"; do
    awk -v n="$n" -v kind=table -v seed=42 -f "$root/bench/gen_lines.awk" | LC_ALL=C sort -f >input.dat
    # Both must write the same table and index.
    cp input.dat w.dat
    cp input.dat a.dat
    "$mivdat" w.dat >/dev/null
    awk -v out=a.tmp -v ndx=a.ndx -f "$equivalent" a.dat >/dev/null && mv a.tmp a.dat
    cmp -s w.dat a.dat && cmp -s w.ndx a.ndx ||
        { echo "mivdat_bench: mivdat and the awk script disagree" >&2; exit 1; }

    size_mb=$(awk -v b="$(stat -c %s input.dat)" 'BEGIN { printf "%.0f", b / 1048576 }')
    case_text="$(lines_text "$n") table lines ($size_mb MB)"
    awk_text='`awk` (bench/mivdat_equivalent.awk) and `mv`'
    read -r q s r < <(bench_pair wall 'cp input.dat w.dat; cp input.dat a.dat' "$mivdat w.dat" \
        "awk -v out=a.tmp -v ndx=a.ndx -f '$equivalent' a.dat && mv a.tmp a.dat")
    bench_row mivdat "$case_text" "$q s" "$awk_text" "$s s" "$(bench_ratio_text "$r")" '≤ 1.00'
    if [ -x /usr/bin/time ]; then
        cp input.dat w.dat
        cp input.dat a.dat
        /usr/bin/time -f %M -o ours.txt "$mivdat" w.dat >/dev/null
        /usr/bin/time -f %M -o theirs.txt sh -c \
            "awk -v out=a.tmp -v ndx=a.ndx -f '$equivalent' a.dat && mv a.tmp a.dat" >/dev/null
        ok=$(tail -1 ours.txt)
        ak=$(tail -1 theirs.txt)
        bench_row mivdat "$case_text, peak memory" "$(bench_ratio_text "$(awk -v k="$ok" \
            'BEGIN { print k / 1024 }')") MB" "$awk_text" "$(bench_ratio_text "$(awk -v k="$ak" \
            'BEGIN { print k / 1024 }')") MB" \
            "$(bench_ratio_text "$(awk -v a="$ok" -v b="$ak" 'BEGIN { print a / b }')")" info
    else
        echo "mivdat_bench: no peak memory without GNU time: apt-get install time" >&2
    fi
done
