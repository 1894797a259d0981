# NO_COLOR: the terminal's own colors, highlights in reverse video and bold; the color settings
# are still edited and saved, and show once NO_COLOR is unset. A larger window shows the screen
# in its middle.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
printf 'STARTUP DATA FILE = METRIC1.DAT\r\nTEXT COLOR = 14\r\nBACKGROUND COLOR = 1\r\n' \
    >"$WORK/miv.cfg"
start_miv NO_COLOR=1 "$MAIN_ROW"
escapes="$(screen_escapes)"
grep -qE $'\e\\[[0-9;]*(3[0-7]|4[0-7]|9[0-7]|38|48)[;m]' <<<"$escapes" &&
    fail "a color on the screen: $(cat -v <<<"$escapes" | head -3)"
# INDEX, the highlighted bar item, is reverse and bold; the rest of the bar is plain.
row2="$(screen_escapes | sed -n 2p)"
grep -qE $'\e\\[(1;7|7;1)m INDEX|\e\\[1m\e\\[7m INDEX|\e\\[7m\e\\[1m INDEX' <<<"$row2" ||
    fail "INDEX not in reverse and bold: $(cat -v <<<"$row2")"
expect_color 2 20 "7 on 0"

# Text color one step up and saved: 15 reaches miv.cfg.
send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Enter
wait_for "press + or -"
send_keys + Escape
wait_gone "press + or -"
wait_row 2 "$MAIN_ROW"
send_keys o
wait_for "Save Options"
send_keys Down Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "Options saved"
send_keys Space
wait_gone "Options saved"
grep -q '^TEXT COLOR =  15 ' "$WORK/miv.cfg" || fail "miv.cfg: $(cat -v "$WORK/miv.cfg")"
send_keys e
wait_for "$E2E_PROMPT"

# Without NO_COLOR the saved colors show, and a window of 100 x 31 has the screen in its middle:
# 3 rows above it and 10 columns to its left.
resize_pane 100 31
run_in_shell "clear; env -u NO_COLOR $BIN/miv /N"
wait_row 5 "          $MAIN_ROW"
expect_row 4 "          ┌─────────┐┌────────────────────────────────────────────────────────┐┌─────────┐"
for row in 1 2 3; do expect_row "$row" ""; done
expect_color 5 12 "15 on 1"
expect_color 5 1 "7 on 0"
send_keys e
wait_for "$E2E_PROMPT"
pass
