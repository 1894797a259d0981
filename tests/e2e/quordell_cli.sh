#!/usr/bin/env bash
# quordell as a process: the command tail, the prompt on stdin, --help/--version, exit status.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

for option in -V --version; do
    [ "$("$BIN/quordell" $option)" = "quordell 1.4" ] || fail "$option"
done
for option in -h --help; do
    "$BIN/quordell" $option | grep -q "usage: quordell" || fail "$option"
done
status=0
"$BIN/quordell" -x > out.txt 2> err.txt || status=$?
[ "$status" = 2 ] || fail "unknown option exit status $status"
[ -s out.txt ] && fail "unknown option wrote to stdout"
[ "$(cat err.txt)" = "$(printf "quordell: unknown option -x\nTry 'quordell --help'.")" ] ||
    fail "unknown option lines: $(cat err.txt)"
rm out.txt err.txt
printf 'b\na\n' > -dash.txt
"$BIN/quordell" -- -dash.txt > /dev/null || fail "-- before a name"
[ "$(head -c 3 -- -dash.txt)" = "$(printf 'a\r\n')" ] || fail "-- name not sorted"
rm -- -dash.txt

printf 'kelvin\nAmpere\nmetre\n\ncandela\n' > Units.txt
out=$("$BIN/quordell" Units.txt)
grep -qx '..scanning file -  5  records in file: UNITS.TXT' <<<"$out" || fail "scan line: $out"
[ "$(tail -1 <<<"$out")" = '..sort completed' ] || fail "end line: $out"
[ "$(cat Units.txt)" = "$(printf '\r\nAmpere\r\ncandela\r\nkelvin\r\nmetre\r')" ] || fail "sorted bytes"
[ "$(ls)" = "Units.txt" ] || fail "files left: $(ls)"

printf 'b\na\n' > two.txt
out=$(echo "two.txt" | "$BIN/quordell")
grep -q '^filename: ..scanning file -  2  records in file: two.txt$' <<<"$out" || fail "prompt: $out"
[ "$(head -c 3 two.txt)" = "$(printf 'a\r\n')" ] || fail "prompted file not sorted"

# The input ends at the prompt: status 1, nothing sorted.
status=0
"$BIN/quordell" < /dev/null > out.txt 2> err.txt || status=$?
[ "$status" = 1 ] || fail "end of input at the prompt: status $status"
grep -qx 'Error > no file name: the input ended at the prompt' err.txt || fail "prompt end: $(cat err.txt)"

status=0
"$BIN/quordell" missing.txt > out.txt 2> err.txt || status=$?
[ "$status" = 1 ] || fail "missing file exit status $status"
grep -qx 'Error > cannot find input file: MISSING.TXT' err.txt || fail "missing file message"
grep -q 'Error' out.txt && fail "error line on stdout"
# Ctrl+C while it sorts: the run tidies up first; at whatever step the signal comes the folder
# holds the input, unchanged (or sorted when it had finished), and no work file.
mkdir interrupt && cd interrupt
awk 'BEGIN { for (i = 200000; i > 0; i--) printf "line %07d\n", i }' > big.txt
cp big.txt original.txt
"$BIN/quordell" big.txt > out.txt 2>&1 &
pid=$!
for _ in $(seq 1 500); do
    grep -q '^..creating file' out.txt && break
    sleep 0.01
done
kill -INT "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
ls | grep -Eq '^sort(data|temp)\.' && fail "work files left after Ctrl+C: $(ls | head)"
[ "$(ls | sort | tr '\n' ' ')" = "big.txt original.txt out.txt " ] || fail "files after Ctrl+C: $(ls)"
[ "$status" = 0 ] || [ "$status" = 130 ] || fail "status after Ctrl+C: $status"
if grep -qx '..sort completed' out.txt; then
    [ "$(head -c 14 big.txt)" = "$(printf 'line 0000001\r\n')" ] || fail "completed but not sorted"
else
    grep -qx 'Error > sort interrupted: BIG.TXT' out.txt || fail "interrupt line: $(tail -3 out.txt)"
    cmp -s big.txt original.txt || fail "input changed by an interrupted sort"
fi
cd ..
echo ok
