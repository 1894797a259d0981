# The bell reaches the terminal: every ring of a screen is one BEL byte on the pseudo-terminal.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
bells() { tr -dc '\a' <"$WORK/out.bytes" | wc -c; }
bells_are() { [ "$(bells)" = "$1" ]; }

printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' >"$WORK/miv.cfg"
start_miv "$MAIN_ROW"
e2e_tmux pipe-pane -t "$E2E_TARGET" -o "cat > '$WORK/out.bytes'"

# A letter of no item on the bar rings once.
send_keys x
poll_until "$E2E_TIMEOUT" "no bell after x on the bar" bells_are 1

# The color editor rings for every key that is neither + nor - nor Esc: twice here.
send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Enter
wait_for "press + or -"
send_keys q w Escape
wait_gone "press + or -"
wait_row 2 "$MAIN_ROW"
poll_until "$E2E_TIMEOUT" "wanted 3 bells, have $(bells)" bells_are 3

send_keys e
wait_for "$E2E_PROMPT"
e2e_tmux pipe-pane -t "$E2E_TARGET"
bells_are 3 || fail "wanted 3 bells in all, have $(bells)"
pass
