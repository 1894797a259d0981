# FILES in a folder seeded with the shipped tables: the list from dir.tmp, a table copied in and
# found by Install New Files, the chosen table in the file box and saved as the start-up table,
# and a listed table deleted before it is chosen.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_miv
send_keys f
wait_for "│Install New Files│"
expect_row 5 "                  │KITCHEN          │"
expect_row 6 "                  │METRIC           │"
[ -f "$WORK/dir.tmp" ] || fail "no dir.tmp was made"

cp "$WORK/kitchen.dat" "$WORK/UPDATE.DAT"
cp "$WORK/kitchen.ndx" "$WORK/UPDATE.NDX"
send_keys Down Down Down Down Enter
wait_for "│UPDATE           │"
expect_row 9 "                  │UPDATE           │"
expect_row 10 "                  │Install New Files│"

send_keys Down Down Down Down Enter
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ UPDATE  │"
for row in $(seq 4 25); do expect_row "$row" ""; done

# Saved with the options, it is the table of the next start.
send_keys o
wait_for "Save Options"
for _ in $(seq 12); do send_keys Down; done
send_keys Enter
wait_for "Options saved"
send_keys Space
wait_gone "Save Options"
send_keys E
wait_for "$E2E_PROMPT"
grep -q "^STARTUP DATA FILE = UPDATE.DAT" "$WORK/miv.cfg" || fail "miv.cfg: $(head -1 "$WORK/miv.cfg")"

start_miv "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ UPDATE  │"
rm "$WORK/science.dat"
send_keys f
wait_for "│SCIENCE          │"
send_keys Down Down Down Enter
wait_for "File missing .. now re-installing files"
send_keys Space
wait_for "│Install New Files│"
wait_gone "SCIENCE"
send_keys Escape
wait_gone "Install New Files"
send_keys E
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
