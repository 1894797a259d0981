# A pane smaller than 80 x 25 shows the size notice; growing it brings the screen back, and
# shrinking it again shows the notice alone, on a wholly blank terminal. A terminal that cannot
# place the cursor is told that MIV needs a full-screen one, with no escape sequences.
source "$SRC/tests/e2e/lib.sh"

printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' > "$WORK/miv.cfg"
start_shell 80 20
run_in_shell "$BIN/miv /N"
wait_for "MIV needs a window of 80 x 25."
expect_screen_has "This one is 80 x 20."
expect_screen_lacks " MIV 1.4"

resize_pane 80 25
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"

# Narrower: the notice, and none of the frames beside or below it.
resize_pane 70 25
wait_for "This one is 70 x 25."
expect_row 1 "MIV needs a window of 80 x 25."
for glyph in "─" "│" "┌" "MIV 1.4" "METRIC1"; do expect_screen_lacks "$glyph"; done

resize_pane 80 25
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
send_keys e
wait_gone " MIV 1.4"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"

# TERM=dumb (an Emacs shell buffer, a CI log): one line on stderr and status 1, no screen.
run_in_shell "clear; TERM=dumb $BIN/miv /N 2>dumb.err; echo \"dumb-status-\$?-\""
wait_for_match 'dumb-status-[0-9]+-'
expect_screen_has "dumb-status-1-"
expect_screen_lacks "MIV 1.4"
grep -qxF "miv: MIV needs a full-screen terminal; TERM=dumb cannot place the cursor (miv -c converts without one)" \
    "$WORK/dumb.err" || fail "TERM=dumb said: $(cat "$WORK/dumb.err")"
pass
