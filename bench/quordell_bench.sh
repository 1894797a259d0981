#!/usr/bin/env bash
# quordell against `cp` of the same file (the floor: it reads the file and writes it once), and
# against `sort -f` (all cores, the locale) and `LC_ALL=C sort -f --parallel=1`, on copies of the
# same files, in turn. Rows as bench/README.md says; run alone with MIV_BIN unset it builds
# first. QUORDELL_BENCH_LINES sets the sizes (default 10^5, 10^6, 10^7 and 3·10^7). From
# 3·10^7 lines on only the table lines are measured, against `cp` alone (`sort` takes minutes
# there), with a row for how the time per line grows from 10^7 lines; such a size is skipped,
# with a message, where the work folder's disk has less than 12 GB free.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_tools_start quordell
quordell=$MIV_BIN/quordell
read -r -a sizes <<<"${QUORDELL_BENCH_LINES:-100000 1000000 10000000 30000000}"
declare -A per_line  # ns a table line against `cp`, by size

for n in "${sizes[@]}"; do
    large=$((n >= 30000000))
    kinds=(table dups)
    [ "$large" = 1 ] && kinds=(table)
    for kind in "${kinds[@]}"; do
        case_text="$(bench_count "$n") $kind lines"
        # The input, its copy, the run files, the merge file and cp's copy: five times the file.
        if [ "$large" = 1 ] && [ "$(bench_free_gb .)" -lt 12 ]; then
            echo "quordell_bench: $case_text skipped: $(bench_free_gb .) GB free in $PWD," \
                "12 GB needed" >&2
            bench_row quordell "$case_text" - '`cp FILE COPY`' - skipped '≤ 6.00'
            continue
        fi
        awk -v n="$n" -v kind="$kind" -v seed=42 -f "$BENCH_DIR/gen_lines.awk" >input.txt
        # The sorted file must be in key order (its CR LF endings aside) and keep every line.
        cp input.txt w.txt
        "$quordell" w.txt >/dev/null
        tr -d '\r' <w.txt | LC_ALL=C sort -f -s -c ||
            { echo "quordell_bench: quordell's output is not sorted" >&2; exit 1; }
        cmp -s <(tr -d '\r' <w.txt | LC_ALL=C sort) <(LC_ALL=C sort input.txt) ||
            { echo "quordell_bench: quordell lost or changed lines" >&2; exit 1; }
        rm -f w.txt

        case_text="$case_text ($(bench_size_mb input.txt) MB)"
        prepare=$(bench_fresh_copy input.txt w.txt)
        BENCH_RUNS=$(bench_runs_for "$n")
        [ "$kind" = table ] && goals=('≤ 0.50' '≤ 0.70') || goals=('≤ 0.80' '≤ 0.80')
        row=$(bench_against_cp quordell "$case_text" input.txt w.txt "$quordell w.txt" '≤ 6.00')
        echo "$row"
        if [ "$kind" = table ]; then
            per_line[$n]=$(awk -v t="$(bench_field "$row" 4)" -v n="$n" \
                'BEGIN { printf "%.1f", t * 1e9 / n }')
        fi
        if [ "$large" = 0 ]; then
            bench_compare quordell "$case_text" "$prepare" "$quordell w.txt" \
                'sort -f w.txt -o w.txt' '`sort -f` (all cores, locale)' "${goals[0]}"
            bench_compare quordell "$case_text" "$prepare" "$quordell w.txt" \
                'LC_ALL=C sort -f --parallel=1 w.txt -o w.txt' \
                '`LC_ALL=C sort -f --parallel=1`' "${goals[1]}"
            bench_peak_row quordell "$case_text" "$prepare" "$quordell w.txt" \
                'LC_ALL=C sort -f --parallel=1 w.txt -o w.txt' '`LC_ALL=C sort -f --parallel=1`'
        fi
        rm -f input.txt w.txt w.txt.cp
    done
    # How the time per line grows past 10^7 lines: the goal is what a cost of n log n would
    # give, and a little more.
    if [ "$large" = 1 ] && [ -n "${per_line[$n]:-}" ] && [ -n "${per_line[10000000]:-}" ]; then
        bench_row quordell "time per table line, $(bench_count "$n") against 10^7" \
            "${per_line[$n]} ns" 'quordell at 10^7 table lines' "${per_line[10000000]} ns" \
            "$(bench_ratio_text "$(awk -v a="${per_line[$n]}" -v b="${per_line[10000000]}" \
                'BEGIN { print a / b }')")" '≤ 1.30'
    fi
done
