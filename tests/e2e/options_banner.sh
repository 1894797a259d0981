# The shipped banner fills the screen and waits for a key; /n starts without it.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_shell
run_in_shell "clear; $BIN/miv"
rule="$(printf '═%.0s' $(seq 78))"
# The last row of the banner reaches the terminal last.
wait_row 24 "╚${rule}╝"
expect_row 1 "╔${rule}╗"
expect_row 25 ""
expect_screen_lacks " MIV 1.4 "
send_keys x
wait_for " MIV 1.4 "
wait_gone "Press any key to begin"
send_keys e
wait_for "$E2E_PROMPT"

run_in_shell "clear; $BIN/miv /n"
wait_for " MIV 1.4 "
expect_screen_lacks "Press any key to begin"
send_keys e
wait_for "$E2E_PROMPT"
pass
