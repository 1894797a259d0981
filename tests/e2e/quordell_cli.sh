#!/usr/bin/env bash
# quordell as a process: the command tail, the prompt on stdin, --help/--version, exit status.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$("$BIN/quordell" --version)" = "QUORDELL V1.4" ] || fail "--version"
"$BIN/quordell" --help | grep -q "usage: quordell" || fail "--help"

printf 'kelvin\nAmpere\nmetre\n\ncandela\n' > Units.txt
out=$("$BIN/quordell" Units.txt)
printf '%s\n' "$out" | grep -qx '..scanning file -  5  records in file: UNITS.TXT' || fail "scan line: $out"
printf '%s\n' "$out" | tail -1 | grep -qx '..sort completed' || fail "end line: $out"
[ "$(cat Units.txt)" = "$(printf '\r\nAmpere\r\ncandela\r\nkelvin\r\nmetre\r')" ] || fail "sorted bytes"
[ "$(ls)" = "Units.txt" ] || fail "files left: $(ls)"

printf 'b\na\n' > two.txt
out=$(echo "two.txt" | "$BIN/quordell")
printf '%s\n' "$out" | grep -q '^filename: ..scanning file -  2  records in file: two.txt$' || fail "prompt: $out"
[ "$(head -c 3 two.txt)" = "$(printf 'a\r\n')" ] || fail "prompted file not sorted"

status=0
"$BIN/quordell" missing.txt > out.txt || status=$?
[ "$status" = 1 ] || fail "missing file exit status $status"
grep -qx 'Error > cannot find input file: MISSING.TXT' out.txt || fail "missing file message"
echo ok
