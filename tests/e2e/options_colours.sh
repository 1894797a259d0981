# A text color changed in the options menu shows at once, is saved, and comes back on the
# next run.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"

start_miv "$MAIN_ROW"
# The name box (row 2, column 3) in the normal colors, INDEX (column 14) in the highlight.
expect_color 2 3 "7 on 0"
expect_color 2 14 "0 on 7"

send_keys o
wait_for "Save Options"
expect_screen_has "»» Printer Off"
send_keys Down Down Down Down Down Down Down Down Down Down Enter
wait_for "press + or -"
send_keys + Escape
wait_gone "press + or -"
wait_row 2 "$MAIN_ROW"
wait_color 2 3 "8 on 0"

send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "Options saved"
grep -qx $'TEXT COLOR =  8 \r' "$WORK/miv.cfg" || fail "miv.cfg: $(cat -A "$WORK/miv.cfg")"
send_keys Space
wait_gone "Options saved"
send_keys e
wait_for "$E2E_PROMPT"

start_miv "$MAIN_ROW"
wait_color 2 3 "8 on 0"
send_keys e
wait_for "$E2E_PROMPT"
pass
