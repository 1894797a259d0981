# On a terminal that erases in the current background and repeats characters (TERM=xterm-256color,
# which tmux honours), the short forms of an update leave the screen as the model has it: a new
# background cleared in one go, blank runs repeated, closed windows' row tails erased.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
seed_data
start_shell
run_in_shell "clear; TERM=xterm-256color $BIN/miv /N"
wait_row 2 "$MAIN_ROW"

# Background Color, one step on: blue. Esc shows the main screen in it.
send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "press + or -"
send_keys + Escape
wait_gone "press + or -"
wait_row 2 "$MAIN_ROW"
for row in $(seq 4 25); do wait_row "$row" ""; done
colors="$(screen_escapes | sed -n 2p)"
grep -qF $'\e[44m' <<<"$colors" || fail "no blue background on row 2: $(cat -v <<<"$colors")"

# A list of conversions: its blank runs come from the terminal's repeat.
send_keys i m
wait_row 5 "│mebibytes »» bytes                                        data                │"
expect_row 4 "┌──────────────────────────────────────────────────────────────────────────────┐"
send_keys Escape
wait_row 2 "$MAIN_ROW"
for row in $(seq 4 25); do wait_row "$row" ""; done

send_keys e
wait_for "$E2E_PROMPT"
pass
