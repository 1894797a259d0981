#!/usr/bin/env bash
# miv -c from the shell, as a script uses it: no terminal, results on stdout, reasons on
# stderr with their statuses, values from a pipe, and not a byte written anywhere: not in the
# folder of tables, not in the home folder of an installed miv.
set -euo pipefail
: "${BUILD:?BUILD must name the build folder}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

mkdir "$work/tables" && cp "$DATA"/* "$work/tables/" && cd "$work/tables"
before="$(ls -lA --time-style=full-iso)"

expect() {  # expect "words..." "stdout"
    local want="$2" got
    # shellcheck disable=SC2086
    got="$("$BIN/miv" -c $1 </dev/null 2>"$work/err")" || fail "miv -c $1: status $?: $(cat "$work/err")"
    [ "$got" = "$want" ] || fail "miv -c $1 printed [$got], not [$want]"
    [ ! -s "$work/err" ] || fail "miv -c $1 wrote on stderr: $(cat "$work/err")"
}
expect "5 mi km" 8.04672
expect "100 F C" 37.77777777777778
expect "1 mile in km" 1.609344
expect "-40 C to F" -40
expect "0.35 in cm" 0.889
expect "2,5 in cm" 6.35
expect "3 3/8 in cm" 8.5725
expect "1 fahrenheit kelvin" 255.9277777777778
expect "5280 feet miles" 1
expect "5 mi km --decimals 2" 8.04
miv_status() {  # miv_status STATUS ARGS...: the status and nothing on stdout
    local want="$1" status=0
    shift
    "$BIN/miv" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = "$want" ] || fail "miv $*: status $status, not $want: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "miv $*: printed a result: $(cat "$work/out")"
}
miv_status 2 -c 1 gallon l
grep -q "ambiguous" "$work/err" && grep -q "gallons (US)" "$work/err" &&
    grep -q "gallons (imperial)" "$work/err" || fail "gallon: $(cat "$work/err")"
miv_status 2 -c 1 cup ml
miv_status 1 -c 1 furlng km
grep -q "furlongs" "$work/err" || fail "no nearest names: $(cat "$work/err")"
miv_status 1 -c 1 kg km
miv_status 1 -c 1.000,5 m ft
grep -q "two decimal points" "$work/err" || fail "two points: $(cat "$work/err")"
miv_status 2 -c 1 m
grep -qx "Try 'miv --help'." "$work/err" || fail "no hint: $(cat "$work/err")"

# One value a line, for scripts; a bad line is said with its number and the run goes on, in
# the order of the lines; --stop-on-error stops there.
[ "$(printf '1\n2.5\n1,5\n' | "$BIN/miv" -c - in cm)" = "$(printf '2.54\n6.35\n3.81')" ] ||
    fail "values from stdin"
status=0
printf '1\nx\n2\n' | "$BIN/miv" -c - in cm >"$work/out" 2>&1 || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/out")" = "$(printf '2.54\nmiv: line 2: "x": not a number\n5.08')" ] ||
    fail "bad line: $status $(cat "$work/out")"
status=0
printf '1\nx\n2\n' | "$BIN/miv" -c - in cm --stop-on-error >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/out")" = "2.54" ] || fail "stop on error: $status $(cat "$work/out")"

# -c with no words and no terminal: each line a request of its own.
status=0
printf '5 mi km\n1 furlng km\n3 3/8 in cm\n' | "$BIN/miv" -c >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/out")" = "$(printf '8.04672\n8.5725')" ] &&
    grep -q '^miv: line 2: no unit is called "furlng"' "$work/err" ||
    fail "request lines: $status $(cat "$work/out" "$work/err")"

# Standard input that cannot be read is said, with what was converted before it kept.
stdin_fails() {  # stdin_fails REASON: miv -c - in cm, its stdin set up by the caller
    local status=0
    "$BIN/miv" -c - in cm >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "stdin $1: status $status"
    [ "$(cat "$work/err")" = "miv: cannot read standard input: $1" ] ||
        fail "stdin $1: $(cat "$work/err")"
}
stdin_fails "Is a directory" <.
stdin_fails "Bad file descriptor" <&-
# No byte of an endless line is kept: /dev/zero is one line without end, refused at once.
status=0
head -c 100000000 /dev/zero | "$BIN/miv" -c - in cm >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -q "^miv: line 1: .*longer than 4096 bytes$" "$work/err" ||
    fail "endless line: $status $(head -c 300 "$work/err")"

# A write that fails is said: a full disk is no success.
for args in "-c 5 mi km" "--list" "--help" "-V" "-c - mi km"; do
    status=0
    # shellcheck disable=SC2086
    seq 10 | "$BIN/miv" $args >/dev/full 2>"$work/err" || status=$?
    [ "$status" = 1 ] && [ "$(cat "$work/err")" = "miv: cannot write: No space left on device" ] ||
        fail "miv $args >/dev/full: $status $(cat "$work/err")"
done
# Past a file size limit: the same, never death by SIGXFSZ (the message through a pipe, which
# the limit does not hold).
status=0
said="$( (ulimit -f 0; "$BIN/miv" -c 5 mi km >"$work/out") 2>&1)" || status=$?
[ "$status" = 1 ] && [ "$said" = "miv: cannot write: File too large" ] ||
    fail "miv -c under ulimit -f 0: $status $said"

# Each value a line is answered before the next is sent: a pipe fed line by line.
coproc MIV { "$BIN/miv" -c - in cm 2>&1; }
for value in 1 x 2; do
    echo "$value" >&"${MIV[1]}"
    IFS= read -r -t 10 answer <&"${MIV[0]}" || fail "no answer to $value within 10 s"
    case "$value" in
        1) [ "$answer" = 2.54 ] ;;
        x) [ "$answer" = 'miv: line 2: "x": not a number' ] ;;
        2) [ "$answer" = 5.08 ] ;;
    esac || fail "answer to $value: [$answer]"
done
eval "exec ${MIV[1]}>&-"
wait "$MIV_PID" && fail "a bad line, yet status 0" || true

# --list: one conversion a line, five tab-separated fields; --table keeps to one table.
"$BIN/miv" --list >"$work/out"
awk -F'\t' 'NF != 5 { bad = 1 } END { exit bad }' "$work/out" || fail "--list fields"
[ "$("$BIN/miv" --list --table kitchen | cut -f5 | sort -u)" = "kitchen.dat" ] || fail "--table"
grep -q "^Fahrenheit, degrees	" "$work/out" || fail "no Fahrenheit under F"

[ "$(ls -lA --time-style=full-iso)" = "$before" ] || fail "the folder changed"

# Where no table is found, the folder looked in is named, and the ways to one.
mkdir "$work/bare"
status=0
(cd "$work/bare" && "$BIN/miv" --here -c 1 in cm) 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -qF "no table (*.dat) in $work/bare" "$work/err" &&
    grep -qF "cd build/demo" "$work/err" || fail "no tables: $status $(cat "$work/err")"

# An installed miv reads the shipped tables and makes no home folder.
DESTDIR="$work/stage" cmake --install "$BUILD" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "install: $(cat "$work/install.log")"
mkdir "$work/empty"
got="$(cd "$work/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$work/home" \
    "$work/stage/usr/bin/miv" -c 1 mile in km)"
[ "$got" = 1.609344 ] || fail "installed: [$got]"
[ ! -e "$work/home" ] || fail "-c made the home folder"
[ -z "$(ls -A "$work/empty")" ] || fail "-c wrote in the current folder: $(ls -A "$work/empty")"
echo ok
