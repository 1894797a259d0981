#!/usr/bin/env bash
# The three utilities at the machine's limits, as processes: a file size limit, a full standard
# output, too few file descriptors, too little memory, an input that is no regular file. Each
# says what happened in its own words, exits 1, and leaves the folder as it was: the input
# byte for byte, no work file.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# program, input, and a line of that input's kind (enough lines that every work file is large).
inputs=(
    "quordell big.txt"
    "mivdat table.dat"
    "topgen text.txt"
)
# The input of a program, of $2 lines (30,000 by default).
make_input() {
    local lines=${2:-30000}
    case "$1" in
        big.txt) awk -v n="$lines" 'BEGIN { for (i = n; i > 0; i--) printf "Line %07d\n", i }' ;;
        table.dat) awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "Acre %07d\n", i }' ;;
        text.txt) awk -v n="$lines" -v every=$((lines / 200)) \
            'BEGIN { for (i = 0; i < n; i++) printf "%sline %07d\n", (i % every ? "" : "*Topic "), i }' ;;
    esac > "$1"
}
# A fresh folder holding the input (of $1 lines), and the check that it holds only the input,
# unchanged, and what the run wrote to out.txt and err.txt.
fresh() {
    rm -rf run && mkdir run && cd run
    make_input "$input" "${1:-}"
    cp "$input" ../original
}
unchanged() {
    cmp -s "$input" ../original || fail "$1: $input changed"
    [ "$(ls | sort | tr '\n' ' ')" = "$(printf '%s\n' "$input" err.txt out.txt | sort | tr '\n' ' ')" ] ||
        fail "$1: files left: $(ls | tr '\n' ' ')"
}

for entry in "${inputs[@]}"; do
    read -r program input <<<"$entry"

    # A file size limit: the write fails with "File too large" instead of SIGXFSZ killing the
    # run (status 153) with its work files behind.
    fresh
    status=0
    (ulimit -f 10; "$BIN/$program" "$input" > out.txt 2> err.txt) || status=$?
    [ "$status" = 1 ] || fail "$program under ulimit -f: status $status"
    grep -q 'File too large' err.txt || fail "$program under ulimit -f: $(cat err.txt)"
    unchanged "$program under ulimit -f"
    cd ..

    # Standard output that cannot be written: the usage, the version and a whole run say so.
    for args in --help -V "$input"; do
        fresh
        status=0
        "$BIN/$program" $args > /dev/full 2> err.txt || status=$?
        [ "$status" = 1 ] || fail "$program $args > /dev/full: status $status"
        grep -qx "$program: cannot write: No space left on device" err.txt ||
            fail "$program $args > /dev/full: $(cat err.txt)"
        cd ..
    done

    # Standard output closed: no file of the run takes its number, so the rewritten file holds
    # no report line; the lost report is said.
    fresh
    "$BIN/$program" "$input" > out.txt 2> err.txt
    cp "$input" ../done
    cp ../original "$input"
    rm -f "${input%.*}.ndx"
    status=0
    "$BIN/$program" "$input" >&- 2> err.txt || status=$?
    [ "$status" = 1 ] || fail "$program >&-: status $status"
    grep -qx "$program: cannot write: Bad file descriptor" err.txt || fail "$program >&-: $(cat err.txt)"
    cmp -s "$input" ../done || fail "$program >&-: $input is not what a run with its report writes"
    cd ..

    # An input that is there but is no regular file: said as such, never "not found", and a FIFO
    # is not waited on.
    mkfifo fifo.in
    for name in fifo.in /dev/zero /dev/null; do
        status=0
        timeout 10 "$BIN/$program" "$name" > out.txt 2> err.txt || status=$?
        [ "$status" = 1 ] || fail "$program $name: status $status"
        grep -qx "Error > not a regular file: ${name^^}" err.txt || fail "$program $name: $(cat err.txt)"
        grep -qiE 'not found|cannot find' err.txt && fail "$program $name: $(cat err.txt)"
    done
    rm fifo.in out.txt err.txt
done

# A sanitizer build cannot run under the limits below: it needs descriptors of its own to check
# memory, and more memory than any limit leaves.
grep -q __asan_init <<<"$(nm -D "$BIN/mivdat" 2>/dev/null)" && { echo ok; exit 0; }

# Too few file descriptors for the work files: only the true reason.
for entry in "mivdat table.dat" "topgen text.txt"; do
    read -r program input <<<"$entry"
    fresh
    status=0
    (ulimit -n 5; "$BIN/$program" "$input" > out.txt 2> err.txt) || status=$?
    [ "$status" = 1 ] || fail "$program under ulimit -n: status $status"
    grep -q 'Too many open files' err.txt || fail "$program under ulimit -n: $(cat err.txt)"
    grep -q 'not found' err.txt && fail "$program under ulimit -n: $(cat err.txt)"
    unchanged "$program under ulimit -n"
    cd ..
done

# Too little memory, at sizes where the run starts and then runs out, where threads cannot
# start, and where it has enough: it finishes, or says so in one line, never an abort.
for entry in "mivdat table.dat" "topgen text.txt"; do
    read -r program input <<<"$entry"
    for limit in 12000 20000 40000 80000; do
        fresh 400000
        status=0
        (ulimit -v "$limit"; "$BIN/$program" "$input" > out.txt 2> err.txt) || status=$?
        grep -q 'terminate called\|bad_alloc' err.txt && fail "$program -v $limit: $(cat err.txt)"
        if [ "$status" = 0 ]; then
            rm -f "${input%.*}.ndx"
            grep -qx '..completed' out.txt || fail "$program -v $limit: $(tail -2 out.txt)"
        else
            [ "$status" = 1 ] || fail "$program -v $limit: status $status"
            grep -qx "$program: out of memory; ${input^^} is unchanged" err.txt ||
                fail "$program -v $limit: $(cat err.txt)"
            unchanged "$program -v $limit"
        fi
        cd ..
    done
done
# Barely more memory than the program takes to load: even the buffer of standard output may not
# fit, and no exception escapes. At the lowest limits the loader fails (status 127), or the
# runtime cannot make the exception at all (an abort without one): no program can say more.
for entry in "mivdat table.dat" "topgen text.txt"; do
    read -r program input <<<"$entry"
    fresh 100
    for limit in $(seq 5000 100 8000); do
        status=0
        (ulimit -v "$limit"; "$BIN/$program" "$input" > out.txt 2> err.txt) || status=$?
        grep -q 'what():' err.txt && fail "$program -v $limit: $(cat err.txt)"
        case "$status" in
            0) rm -f "${input%.*}.ndx" && cp ../original "$input" ;;
            1) grep -q "^$program: out of memory" err.txt || fail "$program -v $limit: $(cat err.txt)"
               unchanged "$program -v $limit" ;;
        esac
    done
    cd ..
done

# quordell holds its input whole: an input larger than the memory left is said in one line, and
# nothing is made.
input=big.txt
fresh 1500000
status=0
(ulimit -v 12000; "$BIN/quordell" "$input" > out.txt 2> err.txt) || status=$?
[ "$status" = 1 ] || fail "quordell -v: status $status"
grep -qx "Error > out of memory: BIG.TXT" err.txt || fail "quordell -v: $(cat err.txt)"
unchanged "quordell -v"
cd ..
echo ok
