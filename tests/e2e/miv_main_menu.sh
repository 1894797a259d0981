# The main screen as a user sees it, the PLAX notice, and EXIT giving the shell back clean.
source "$SRC/tests/e2e/lib.sh"

printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' > "$WORK/miv.cfg"
start_miv
# The screen reaches the terminal row by row: wait for each row, not for one text on it.
wait_row 1 "┌─────────┐┌────────────────────────────────────────────────────────┐┌─────────┐"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
wait_row 3 "└─────────┘└────────────────────────────────────────────────────────┘└─────────┘"
for row in $(seq 4 25); do expect_row "$row" ""; done

send_keys p
wait_for "..press any key to continue"
expect_screen_has "PLAX has not been installed."
expect_screen_has "Please see the file READ.ME for further information."
send_keys Space
wait_gone "PLAX has not been installed."
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
for row in $(seq 4 25); do wait_row "$row" ""; done

# Esc on the bar and a letter of no item leave the main screen as it is.
send_keys Right Escape x
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"

send_keys E
wait_for "$E2E_PROMPT"
wait_gone " MIV 1.4"
expect_screen_lacks "│"
expect_screen_lacks "PLAX"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
