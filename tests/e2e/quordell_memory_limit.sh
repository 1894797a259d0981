#!/usr/bin/env bash
# quordell under a limit on its memory (ulimit -v): threads that cannot start leave their work
# to the others, and memory that runs out is said, with the input kept and no work file left.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A sanitizer build reserves far more address space than any of these limits.
(ulimit -v 400000; "$BIN/quordell" --version >/dev/null 2>&1) || { echo "skipped: address space"; exit 77; }

# Table-like lines whose keys repeat in other letter cases, about 4 MB.
lines() {
    awk -v n="$1" 'BEGIN {
        srand(11)
        for (i = 0; i < n; i++) {
            line = sprintf("%s %d metre to foot %.6f", (rand() < 0.5 ? "Length" : "LENGTH"),
                           int(rand() * 20000), rand() * 1000)
            print line
        }
    }'
}
lines 50000 > input.txt
cp input.txt sorted.txt
"$BIN/quordell" sorted.txt > /dev/null || fail "the run without a limit"

for limit in 30000 100000 400000 800000; do
    rm -rf run && mkdir run && cp input.txt run/data.txt
    status=0
    (cd run && ulimit -v "$limit" && "$BIN/quordell" data.txt > out.txt 2> err.txt) || status=$?
    [ "$status" = 0 ] || fail "$limit KB: status $status: $(cat run/err.txt)"
    cmp -s run/data.txt sorted.txt || fail "$limit KB: not the file sorted without a limit"
    [ "$(ls run)" = "$(printf 'data.txt\nerr.txt\nout.txt')" ] || fail "$limit KB: left $(ls run)"
done

# 20 MB cannot be sorted in 24 MB: said, the input kept as it was, no work file left. Between
# that and enough, memory runs out at one step or another: either sorted or kept, never lost.
lines 250000 > big.txt
cp big.txt big-sorted.txt
"$BIN/quordell" big-sorted.txt > /dev/null || fail "the large run without a limit"
for limit in 24000 32000 40000 48000 64000; do
    rm -rf run && mkdir run && cp big.txt run/big.txt
    status=0
    (cd run && ulimit -v "$limit" && "$BIN/quordell" big.txt > out.txt 2> err.txt) || status=$?
    [ "$(ls run)" = "$(printf 'big.txt\nerr.txt\nout.txt')" ] || fail "$limit KB: left $(ls run)"
    if [ "$status" = 0 ]; then
        [ "$limit" != 24000 ] || fail "24000 KB: sorted 20 MB"
        cmp -s run/big.txt big-sorted.txt || fail "$limit KB: sorted wrong"
        continue
    fi
    [ "$status" = 1 ] || fail "$limit KB: status $status: $(cat run/err.txt)"
    grep -qx 'Error > out of memory: BIG.TXT' run/err.txt || fail "$limit KB: $(cat run/err.txt)"
    cmp -s run/big.txt big.txt || fail "$limit KB: the input changed"
done
echo "ok"
