#!/usr/bin/env bash
# quordell against `cp` of the same file (the floor: it reads the file and writes it once), and
# against `sort -f` (all cores, the locale) and `LC_ALL=C sort -f --parallel=1`, on copies of the
# same files, in turn. Rows as bench/README.md says; run alone with MIV_BIN unset it builds
# first. QUORDELL_BENCH_LINES sets the sizes (default 10^5, 10^6 and 10^7).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_tools_start quordell
quordell=$MIV_BIN/quordell
read -r -a sizes <<<"${QUORDELL_BENCH_LINES:-100000 1000000 10000000}"

for n in "${sizes[@]}"; do
    for kind in table dups; do
        awk -v n="$n" -v kind="$kind" -v seed=42 -f "$BENCH_DIR/gen_lines.awk" >input.txt
        # The sorted file must be in key order (its CR LF endings aside) and keep every line.
        cp input.txt w.txt
        "$quordell" w.txt >/dev/null
        tr -d '\r' <w.txt | LC_ALL=C sort -f -s -c ||
            { echo "quordell_bench: quordell's output is not sorted" >&2; exit 1; }
        cmp -s <(tr -d '\r' <w.txt | LC_ALL=C sort) <(LC_ALL=C sort input.txt) ||
            { echo "quordell_bench: quordell lost or changed lines" >&2; exit 1; }

        case_text="$(bench_count "$n") $kind lines ($(bench_size_mb input.txt) MB)"
        prepare=$(bench_fresh_copy input.txt w.txt)
        BENCH_RUNS=$(bench_runs_for "$n")
        [ "$kind" = table ] && goals=('≤ 0.50' '≤ 0.70') || goals=('≤ 0.80' '≤ 0.80')
        bench_against_cp quordell "$case_text" input.txt w.txt "$quordell w.txt" '≤ 6.00'
        bench_compare quordell "$case_text" "$prepare" "$quordell w.txt" \
            'sort -f w.txt -o w.txt' '`sort -f` (all cores, locale)' "${goals[0]}"
        bench_compare quordell "$case_text" "$prepare" "$quordell w.txt" \
            'LC_ALL=C sort -f --parallel=1 w.txt -o w.txt' '`LC_ALL=C sort -f --parallel=1`' \
            "${goals[1]}"
        bench_peak_row quordell "$case_text" "$prepare" "$quordell w.txt" \
            'LC_ALL=C sort -f --parallel=1 w.txt -o w.txt' '`LC_ALL=C sort -f --parallel=1`'
    done
done
