#!/usr/bin/env bash
# miv's command line as a process: help and version on stdout, a usage error on stderr with
# status 2, and nothing written in the folder it was started in.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$("$BIN/miv" -V)" = "miv 1.4" ] || fail "-V"
[ "$("$BIN/miv" --version)" = "miv 1.4" ] || fail "--version"
"$BIN/miv" -h > out.txt 2> err.txt || fail "-h status"
grep -q '^usage: miv' out.txt && [ ! -s err.txt ] || fail "-h: $(cat out.txt err.txt)"

status=0
"$BIN/miv" --frobnicate > out.txt 2> err.txt || status=$?
[ "$status" = 2 ] || fail "unknown option status $status"
[ ! -s out.txt ] || fail "unknown option wrote on stdout: $(cat out.txt)"
[ "$(cat err.txt)" = "miv: unknown option '--frobnicate'
Try 'miv --help'." ] || fail "error line: $(cat err.txt)"

# Without a terminal the screen cannot start: one line that says why, status 1.
status=0
"$BIN/miv" --here /N < /dev/null > out.txt 2> err.txt || status=$?
[ "$status" = 1 ] || fail "no terminal: status $status"
[ "$(cat err.txt)" = "miv: standard input and output must be a terminal" ] ||
    fail "no terminal: $(cat err.txt)"

rm -f out.txt err.txt
[ -z "$(ls -A)" ] || fail "files left: $(ls -A)"
echo ok
