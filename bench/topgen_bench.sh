#!/usr/bin/env bash
# topgen against an awk script doing the same fixed-form rewrite and topic index
# (bench/topgen_equivalent.awk, then the rename), on copies of one reference text of 200 topics,
# in turn. Rows as bench/README.md says; run alone with MIV_BIN unset it builds first.
# TOPGEN_BENCH_LINES sets the sizes (default 1000000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
if [ -z "${MIV_BIN:-}" ]; then
    make -s -C "$root" build >/dev/null
    MIV_BIN=$root/build/bin
fi
topgen=$MIV_BIN/topgen
equivalent=$root/bench/topgen_equivalent.awk
read -r -a sizes <<<"${TOPGEN_BENCH_LINES:-1000000}"

work=$(mktemp -d "${TMPDIR:-/tmp}/topgen-bench.XXXXXX")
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
    awk -v n="$n" -v seed=42 -f "$root/bench/gen_reference.awk" >input.txt
    # Both must write the same table and index.
    cp input.txt w.txt
    cp input.txt a.txt
    "$topgen" w.txt >/dev/null
    awk -v out=a.tmp -v ndx=a.ndx -f "$equivalent" a.txt >/dev/null && mv a.tmp a.txt
    cmp -s w.txt a.txt && cmp -s w.ndx a.ndx ||
        { echo "topgen_bench: topgen and the awk script disagree" >&2; exit 1; }

    size_mb=$(awk -v b="$(stat -c %s input.txt)" 'BEGIN { printf "%.0f", b / 1048576 }')
    case_text="$(lines_text "$n") reference lines ($size_mb MB)"
    awk_text='`awk` (bench/topgen_equivalent.awk) and `mv`'
    read -r q s r < <(bench_pair wall 'cp input.txt w.txt; cp input.txt a.txt' "$topgen w.txt" \
        "awk -v out=a.tmp -v ndx=a.ndx -f '$equivalent' a.txt && mv a.tmp a.txt")
    bench_row topgen "$case_text" "$q s" "$awk_text" "$s s" "$(bench_ratio_text "$r")" '≤ 1.00'
    if [ -x /usr/bin/time ]; then
        cp input.txt w.txt
        cp input.txt a.txt
        /usr/bin/time -f %M -o ours.txt "$topgen" w.txt >/dev/null
        /usr/bin/time -f %M -o theirs.txt sh -c \
            "awk -v out=a.tmp -v ndx=a.ndx -f '$equivalent' a.txt && mv a.tmp a.txt" >/dev/null
        ok=$(tail -1 ours.txt)
        ak=$(tail -1 theirs.txt)
        bench_row topgen "$case_text, peak memory" "$(bench_ratio_text "$(awk -v k="$ok" \
            'BEGIN { print k / 1024 }')") MB" "$awk_text" "$(bench_ratio_text "$(awk -v k="$ak" \
            'BEGIN { print k / 1024 }')") MB" \
            "$(bench_ratio_text "$(awk -v a="$ok" -v b="$ak" 'BEGIN { print a / b }')")" info
    else
        echo "topgen_bench: no peak memory without GNU time: apt-get install time" >&2
    fi
done
