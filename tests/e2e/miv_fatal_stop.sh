# A fatal stop waits for Enter on the full screen, then gives the terminal back with its lines
# still readable there, and ends with status 1.
source "$SRC/tests/e2e/lib.sh"

start_shell
run_in_shell "clear; $BIN/window_check_probe"
wait_for "probe window"
wait_for "error > x is larger than wdow"
send_keys Enter

wait_for "$E2E_PROMPT"
wait_gone "probe window"
expect_screen_lacks "┌"
expect_screen_has "error > x is larger than wdow"
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "the stop ended with status $LAST_STATUS"

# The lines are an error: they go to stderr.
run_in_shell "clear; $BIN/window_check_probe 2>$WORK/stop.err"
wait_for "probe window"
send_keys Enter
wait_for "$E2E_PROMPT"
wait_gone "probe window"
grep -q "error > x is larger than wdow" "$WORK/stop.err" || fail "stderr: $(cat "$WORK/stop.err")"
expect_screen_lacks "larger than wdow"
pass
