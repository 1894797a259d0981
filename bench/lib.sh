# Helpers for the bench/*_bench.sh scripts (see bench/README.md). Source it; needs bash.

BENCH_RUNS=${BENCH_RUNS:-5}

# bench_row PROGRAM CASE OURS TOOL THEIRS RATIO GOAL: one row of the table on stdout.
bench_row() {
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$@"
}

# bench_need COMMAND HOW: true when COMMAND is on the PATH, else says HOW to get it on stderr.
bench_need() {
    if command -v "$1" >/dev/null 2>&1; then return 0; fi
    echo "bench: $1 is missing: $2" >&2
    return 1
}

# Seconds of one run of a command, its output thrown away: "cpu" is user + system time of the
# process and its children, "wall" the elapsed time.
_bench_time() {
    local measure=$1; shift
    local TIMEFORMAT='%3R %3U %3S' out real user sys
    out=$( { time "$@" >/dev/null 2>&1; } 2>&1 ) || true
    read -r real user sys <<<"${out##*$'\n'}"
    if [ "$measure" = wall ]; then
        echo "$real"
    else
        awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f\n", u + s }'
    fi
}

# The median of the numbers on stdin.
bench_median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) printf "%.3f\n", v[(NR + 1) / 2]
        else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench_pair MEASURE PREPARE OURS THEIRS: runs PREPARE (untimed), then OURS, PREPARE, THEIRS,
# in turn, one warm-up pair and BENCH_RUNS counted pairs. Each of PREPARE, OURS and THEIRS is
# one string run by bash -c. MEASURE is cpu or wall. Prints "ours_median theirs_median ratio"
# with the median of the pairwise ratios ours / theirs.
bench_pair() {
    local measure=$1 prepare=$2 ours=$3 theirs=$4
    local a b i ratios="" as="" bs=""
    for ((i = 0; i <= BENCH_RUNS; i++)); do
        bash -c "$prepare"
        a=$(_bench_time "$measure" bash -c "$ours")
        bash -c "$prepare"
        b=$(_bench_time "$measure" bash -c "$theirs")
        [ "$i" -eq 0 ] && continue
        as+="$a"$'\n'
        bs+="$b"$'\n'
        ratios+=$(awk -v a="$a" -v b="$b" 'BEGIN { print (b > 0 ? a / b : "nan") }')$'\n'
    done
    printf '%s %s %s\n' "$(printf '%s' "$as" | bench_median)" \
        "$(printf '%s' "$bs" | bench_median)" "$(printf '%s' "$ratios" | bench_median)"
}

# bench_ratio_text RATIO: two decimals.
bench_ratio_text() {
    awk -v r="$1" 'BEGIN { printf "%.2f\n", r }'
}
