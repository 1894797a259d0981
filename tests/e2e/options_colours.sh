# A text colour changed in the options menu shows at once, is saved, and comes back on the
# next run.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
name_box_colours() { screen_colours | sed -n 2p; }

start_shell
run_in_shell "clear; $BIN/miv /N"
wait_row 2 "$MAIN_ROW"
before="$(name_box_colours)"

send_keys o
wait_for "Save Options"
expect_screen_has "»» Printer Off"
send_keys Down Down Down Down Down Down Down Down Down Down Enter
wait_for "press + or -"
send_keys + Escape
wait_gone "press + or -"
wait_row 2 "$MAIN_ROW"
changed="$(name_box_colours)"
[ "$changed" != "$before" ] || fail "the main screen did not change colour: $changed"

send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "Options saved"
grep -qx $'TEXT COLOR =  8 \r' "$WORK/miv.cfg" || fail "miv.cfg: $(cat -A "$WORK/miv.cfg")"
send_keys Space
wait_gone "Options saved"
send_keys e
wait_for "$E2E_PROMPT"

run_in_shell "clear; $BIN/miv /N"
wait_row 2 "$MAIN_ROW"
[ "$(name_box_colours)" = "$changed" ] || fail "colours after restart: $(name_box_colours)"
send_keys e
wait_for "$E2E_PROMPT"
pass
