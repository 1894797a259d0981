#!/usr/bin/env bash
# quordell against `LC_ALL=C sort -f --parallel=1` (the goal) and the default `sort -f` (for
# information) on copies of the same files, in turn. Rows as bench/README.md says; run alone
# with MIV_BIN unset it builds first. QUORDELL_BENCH_LINES sets the sizes (default 1000000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
if [ -z "${MIV_BIN:-}" ]; then
    make -s -C "$root" build >/dev/null
    MIV_BIN=$root/build/bin
fi
quordell=$MIV_BIN/quordell
read -r -a sizes <<<"${QUORDELL_BENCH_LINES:-1000000}"

work=$(mktemp -d "${TMPDIR:-/tmp}/quordell-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 1000000 as 10^6, other counts as they are.
lines_text() {
    case $1 in
        1000000) echo "10^6" ;;
        100000) echo "10^5" ;;
        *) echo "$1" ;;
    esac
}

for n in "${sizes[@]}"; do
    for kind in table dups; do
        awk -v n="$n" -v kind="$kind" -v seed=42 -f "$root/bench/gen_lines.awk" >input.txt
        # The sorted file must be in key order (its CR LF endings aside) and keep every line.
        cp input.txt w.txt
        "$quordell" w.txt >/dev/null
        tr -d '\r' <w.txt | LC_ALL=C sort -f -s -c ||
            { echo "quordell_bench: quordell's output is not sorted" >&2; exit 1; }
        cmp -s <(tr -d '\r' <w.txt | LC_ALL=C sort) <(LC_ALL=C sort input.txt) ||
            { echo "quordell_bench: quordell lost or changed lines" >&2; exit 1; }

        case_text="$(lines_text "$n") $kind lines"
        read -r q s r < <(bench_pair wall 'cp input.txt w.txt' "$quordell w.txt" \
            'LC_ALL=C sort -f --parallel=1 w.txt -o w.txt')
        bench_row quordell "$case_text" "$q s" '`LC_ALL=C sort -f --parallel=1`' "$s s" \
            "$(bench_ratio_text "$r")" '≤ 1.00'
        read -r q s r < <(bench_pair wall 'cp input.txt w.txt' "$quordell w.txt" \
            'sort -f w.txt -o w.txt')
        bench_row quordell "$case_text" "$q s" '`sort -f` (all cores, locale)' "$s s" \
            "$(bench_ratio_text "$r")" info
        if [ -x /usr/bin/time ]; then
            peak() {
                cp input.txt w.txt
                /usr/bin/time -f %M -o peak.txt "$@" >/dev/null 2>&1
                tail -1 peak.txt
            }
            qk=$(peak "$quordell" w.txt)
            sk=$(peak env LC_ALL=C sort -f --parallel=1 w.txt -o w.txt)
            bench_row quordell "$case_text, peak memory" "$((qk / 1024)) MB" \
                '`LC_ALL=C sort -f --parallel=1`' "$((sk / 1024)) MB" \
                "$(bench_ratio_text "$(awk -v a="$qk" -v b="$sk" 'BEGIN { print a / b }')")" info
        else
            echo "quordell_bench: no peak memory without GNU time: apt-get install time" >&2
        fi
    done
done
