#!/usr/bin/env bash
# miv -c with no words at a terminal: the convert> prompt, answers at once, Tab completion of
# unit names, a history kept in the MIV folder and read again, quit and Ctrl+D; no history
# written where the folder is no MIV folder.
source "$SRC/tests/e2e/lib.sh"
seed_data
printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' >"$WORK/miv.cfg"
start_shell

run_in_shell "clear; $BIN/miv -c"
wait_for "convert>"
type_text "5 mi km"
send_keys Enter
wait_row 2 "8.04672"
type_text "1 kilom"
send_keys Tab
wait_for "convert> 1 kilometres"
# Several names go on from there: a second Tab lists them.
send_keys Tab
wait_for "  kilometres per hour"
type_text " mi"
send_keys Enter
wait_for "0.62137119223733"
type_text "1 furlng km"
send_keys Enter
wait_for 'miv: no unit is called "furlng"; the nearest names:'
wait_for "  furlongs"
# Up goes back through the lines typed; the line is edited as in a shell.
send_keys Up Up
wait_for "convert> 1 kilometres mi"
send_keys C-u
type_text "quit"
send_keys Enter
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "quit: status $LAST_STATUS"
[ "$(grep -c 'km' "$WORK/history")" = 2 ] || fail "history: $(cat "$WORK/history")"

# The next prompt has the lines of the last one; Ctrl+D ends it.
run_in_shell "clear; $BIN/miv -c --decimals 1"
wait_for "convert>"
send_keys Up
wait_for "convert> quit"
send_keys Up
wait_for "convert> 1 furlng km"
send_keys C-u
type_text "5 mi km"
send_keys Enter
wait_row 2 "8.0"
send_keys C-d
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "Ctrl+D: status $LAST_STATUS"

# A folder that is no MIV folder gets no history.
mkdir "$WORK/plain"
cp "$WORK"/*.dat "$WORK/miv.sym" "$WORK/plain/"
run_in_shell "clear; cd plain && $BIN/miv -c"
wait_for "convert>"
type_text "12 in cm"
send_keys Enter
wait_for "30.48"
send_keys C-d
wait_for "$E2E_PROMPT"
[ ! -e "$WORK/plain/history" ] || fail "a history in a folder that is no MIV folder"

# A FIFO under the history's name is no history: the prompt comes all the same, and the FIFO
# stays as it was.
mv "$WORK/history" "$WORK/history.kept"
mkfifo "$WORK/history"
run_in_shell "clear; cd .. && $BIN/miv -c"
wait_for "convert>"
type_text "12 in cm"
send_keys Enter
wait_for "30.48"
send_keys C-d
wait_for "$E2E_PROMPT"
[ -p "$WORK/history" ] || fail "the FIFO under the history's name was replaced"
pass
