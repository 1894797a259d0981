# A pane smaller than 80 x 25 shows the size notice; growing it brings the screen back.
source "$SRC/tests/e2e/lib.sh"

printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' > "$WORK/miv.cfg"
start_shell 80 20
run_in_shell "$BIN/miv /N"
wait_for "MIV needs a window of 80 x 25."
expect_screen_has "This one is 80 x 20."
expect_screen_lacks " MIV 1.4"

resize_pane 80 25
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"

send_keys e
wait_gone " MIV 1.4"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
