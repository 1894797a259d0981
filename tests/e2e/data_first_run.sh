# A first run in a folder seeded from the build's data, as `make run` does: our title screen,
# then the main menu on the table the new miv.cfg names.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_shell
run_in_shell "clear; $BIN/miv"
# The last row of the banner reaches the terminal last.
wait_row 24 "╚$(printf '═%.0s' $(seq 78))╝"

expect_row 1 "╔$(printf '═%.0s' $(seq 78))╗"
expect_screen_has "U N I T   C O N V E R S I O N   C A L C U L A T O R"
expect_screen_has "Version 1.4"
expect_screen_has "»  Press any key to begin  «"

send_keys Space
wait_for " MIV 1.4"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
grep -q "^STARTUP DATA FILE = METRIC.DAT" "$WORK/miv.cfg" || fail "miv.cfg does not name METRIC.DAT"
[ -f "$WORK/metric.dat" ] && [ -f "$WORK/metric.ndx" ] || fail "the table it names is not there"

send_keys E
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
