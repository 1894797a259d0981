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

# For the utilities' scripts: MIV_BIN (building first when it is unset), BENCH_DIR (this folder),
# and a work folder of the script's own, made the current one and removed at the end. NAME names
# the folder.
bench_tools_start() {
    local name=$1 top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    BENCH_DIR=$top/bench
    if [ -z "${MIV_BIN:-}" ]; then
        make -s -C "$top" build >/dev/null
        MIV_BIN=$top/build/bin
    fi
    BENCH_WORK=$(mktemp -d "${TMPDIR:-/tmp}/$name-bench.XXXXXX")
    trap 'rm -rf "$BENCH_WORK"' EXIT
    cd "$BENCH_WORK"
}

# A count of lines as the table shows it: 10^6 for 1000000, 3·10^7 for 30000000, other counts as
# they are.
bench_count() {
    local n=$1 k=0 m=$1
    while [ $((m % 10)) -eq 0 ] && [ "$m" -gt 1 ]; do m=$((m / 10)); k=$((k + 1)); done
    if [ "$m" -eq 1 ] && [ "$k" -ge 2 ]; then
        echo "10^$k"
    elif [ "$m" -lt 10 ] && [ "$k" -ge 2 ]; then
        echo "$m·10^$k"
    else
        echo "$n"
    fi
}

# bench_free_gb FOLDER: the whole gigabytes free on FOLDER's file system.
bench_free_gb() {
    df -Pk "$1" | awk 'NR == 2 { printf "%d\n", $4 / 1048576 }'
}

# bench_field ROW N: field N of a table row (2 the program, 3 the case, 4 ours, 6 theirs, 7 the
# ratio).
bench_field() {
    awk -F' *[|] *' -v f="$2" '{ print $f }' <<<"$1"
}

# The runs per row for n lines: BENCH_RUNS, but 3 from 10^7 lines on, where a run takes seconds.
bench_runs_for() {
    if [ "$1" -ge 10000000 ] && [ "$BENCH_RUNS" -gt 3 ]; then echo 3; else echo "$BENCH_RUNS"; fi
}

# Megabytes of a file, rounded.
bench_size_mb() {
    awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.0f", b / 1048576 }'
}

# bench_compare PROGRAM CASE PREPARE OURS THEIRS TOOL_TEXT GOAL: a row of wall times, ours against
# theirs, each run after PREPARE (untimed).
bench_compare() {
    local program=$1 case_text=$2 prepare=$3 ours=$4 theirs=$5 tool=$6 goal=$7 q s r
    read -r q s r < <(bench_pair wall "$prepare" "$ours" "$theirs")
    bench_row "$program" "$case_text" "$q s" "$tool" "$s s" "$(bench_ratio_text "$r")" "$goal"
}

# bench_fresh_copy INPUT COPY...: the command that makes each COPY a new file with INPUT's bytes.
# The last run's output is removed first: copying over it would empty and refill it, which ext4
# answers by writing it to the disk when it is closed, and the timed run that replaces or
# removes the file would then wait for that writing.
bench_fresh_copy() {
    local input=$1 copy out=""
    shift
    for copy in "$@"; do out+="rm -f '$copy'; cp '$input' '$copy'; "; done
    printf '%s' "$out"
}

# bench_against_cp PROGRAM CASE INPUT COPY OURS GOAL: OURS on a fresh copy COPY of INPUT against
# `cp COPY COPY.cp`, the floor for a program that reads a file and writes it whole once.
bench_against_cp() {
    local program=$1 case_text=$2 input=$3 copy=$4 ours=$5 goal=$6
    bench_compare "$program" "$case_text" "$(bench_fresh_copy "$input" "$copy") rm -f '$copy.cp'" \
        "$ours" "cp '$copy' '$copy.cp'" '`cp FILE COPY`' "$goal"
}

# bench_peak_row PROGRAM CASE PREPARE OURS THEIRS TOOL_TEXT: peak memory (the largest process)
# of one run each, after PREPARE; needs GNU time.
bench_peak_row() {
    local program=$1 case_text=$2 prepare=$3 ours=$4 theirs=$5 tool=$6 ok tk
    if [ ! -x /usr/bin/time ]; then
        echo "bench: no peak memory without GNU time: apt-get install time" >&2
        return 0
    fi
    bash -c "$prepare"
    /usr/bin/time -f %M -o peak-ours.txt bash -c "exec $ours" >/dev/null 2>&1 || true
    bash -c "$prepare"
    /usr/bin/time -f %M -o peak-theirs.txt bash -c "$theirs" >/dev/null 2>&1 || true
    ok=$(tail -1 peak-ours.txt)
    tk=$(tail -1 peak-theirs.txt)
    bench_row "$program" "$case_text, peak memory" \
        "$(awk -v k="$ok" 'BEGIN { printf "%.1f", k / 1024 }') MB" "$tool" \
        "$(awk -v k="$tk" 'BEGIN { printf "%.1f", k / 1024 }') MB" \
        "$(bench_ratio_text "$(awk -v a="$ok" -v b="$tk" 'BEGIN { print a / b }')")" info
}

# bench_indexer PROGRAM INPUT WORDS GENERATE: the rows of mivdat or topgen for each size of
# ${PROGRAM}_BENCH_LINES (upper case; default 10^5, 10^6 and 10^7), INPUT made by the command
# GENERATE with $n the number of lines, the case named "n WORDS (size)"; the awk script that
# does the same job is bench/PROGRAM_equivalent.awk.
bench_indexer() {
    local program=$1 input=$2 words=$3 generate=$4 variable sizes n
    variable="${program^^}_BENCH_LINES"
    read -r -a sizes <<<"${!variable:-100000 1000000 10000000}"
    for n in "${sizes[@]}"; do
        n=$n bash -c "$generate" >"$input"
        BENCH_RUNS=$(bench_runs_for "$n") bench_indexer_rows "$program" "$input" \
            "$BENCH_DIR/${program}_equivalent.awk" \
            "$(bench_count "$n") $words ($(bench_size_mb "$input") MB)"
    done
}

# bench_indexer_rows PROGRAM INPUT EQUIVALENT CASE: the rows of mivdat or topgen on the file INPUT
# (in the work folder): against `cp`, against the awk script EQUIVALENT doing the same job, and
# their peak memory. Both must write the same file and index first.
bench_indexer_rows() {
    local program=$1 input=$2 equivalent=$3 case_text=$4
    local ext=${input##*.} ours="$MIV_BIN/$1 w.${input##*.}"
    local awk_run="awk -v out=a.tmp -v ndx=a.ndx -f '$equivalent' a.$ext && mv a.tmp a.$ext"
    local awk_text="\`awk\` (bench/$(basename "$equivalent")) and \`mv\`"
    local prepare
    prepare=$(bench_fresh_copy "$input" "w.$ext" "a.$ext")
    bash -c "$prepare"
    $ours >/dev/null
    bash -c "$awk_run" >/dev/null
    cmp -s "w.$ext" "a.$ext" && cmp -s w.ndx a.ndx ||
        { echo "bench: $program and the awk script disagree" >&2; return 1; }
    cp "w.$ext" "done.$ext"
    bench_against_cp "$program" "$case_text" "$input" "w.$ext" "$ours" '≤ 1.50'
    # What no way of working can go under: the finished file's bytes written, the old file
    # removed (the finished file is longer than the input: its records are padded to their width).
    bench_compare "$program" "$case_text" "$(bench_fresh_copy "$input" "w.$ext") rm -f floor.$ext" \
        "$ours" "cp done.$ext floor.$ext && rm w.$ext" \
        '`cp` of the finished file, and `rm` of the old one' info
    bench_compare "$program" "$case_text" "$prepare" "$ours" "$awk_run" "$awk_text" info
    bench_peak_row "$program" "$case_text" "$prepare" "$ours" "$awk_run" "$awk_text"
}
