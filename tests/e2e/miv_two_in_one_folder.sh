# Two MIVs in one folder: the second is told so at its start and then works as usual; each keeps
# the memory cell it stored, and a Save Options of each keeps the other's setting. The work file
# a killed MIV's save left goes when an MIV starts alone there, never while another is at work.
source "$SRC/tests/e2e/lib.sh"

MAIN_ROW="│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC1 │"
printf 'STARTUP DATA FILE = METRIC1.DAT\r\n' >"$WORK/miv.cfg"
# The pane a run is in: window 0 or 1 of the session.
use() { E2E_TARGET="e2e:$1"; }

# In MOLK: VALUE into memory cell CELL (1 or 2), then back to the main menu.
store_in_cell() {
    send_keys m
    wait_for " MOLK 1.1"
    type_text "$1="
    send_keys S
    wait_for " select memory cell..:"
    [ "$2" = 2 ] && send_keys Down
    send_keys Enter
    wait_gone " select memory cell..:"
    wait_for_match "│ M$2 │  $1 +│"
    send_keys u
    wait_row 2 "$MAIN_ROW"
}

# Save Options after choosing the option of list row ROW (Down pressed ROW - 1 times).
save_option() {
    send_keys o
    wait_for "Save Options"
    local i
    for ((i = 1; i < $1; ++i)); do send_keys Down; done
    send_keys Enter
    wait_for "»» ${2}"
    for ((i = 1; i < 13; ++i)); do send_keys Down; done
    send_keys Enter
    wait_for "Options saved"
    send_keys Space
    wait_gone "Options saved"
}

printf ' 5 \r\n' >"$WORK/mem.tmp.miv-save.klmnop"
start_miv "$MAIN_ROW"
expect_screen_lacks "Another MIV"
[ ! -e "$WORK/mem.tmp.miv-save.klmnop" ] || fail "a dead save's work file is left"
printf ' 5 \r\n' >"$WORK/MIV.CFG.s3C0nd"

e2e_tmux new-window -d -t e2e:1 -c "$WORK" \
    "env -i HOME=\"$WORK\" PATH=\"$PATH\" TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $BIN/miv /N"
use 1
wait_for "Another MIV is running in this folder"
expect_screen_has "..press any key"
send_keys Space
wait_gone "Another MIV"
wait_row 2 "$MAIN_ROW"

use 0
store_in_cell 111 1
save_option 2 "Exponential Display On"
use 1
store_in_cell 222 2
save_option 6 "Auto Index On"
use 0
send_keys e
wait_for "$E2E_PROMPT"
use 1
send_keys e
poll_until "$E2E_TIMEOUT" "the second MIV did not end" \
    sh -c "! tmux -L '$E2E_SOCKET' list-windows -t e2e -F '#I' | grep -qx 1"
use 0

printf ' 111 \r\n 222 \r\n 0 \r\n 0 \r\n' >"$WORK/expected.tmp"
cmp -s "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "mem.tmp: $(od -c "$WORK/mem.tmp")"
grep -q '^EXPONENTIAL DISPLAY = ON' "$WORK/miv.cfg" || fail "miv.cfg: $(cat -v "$WORK/miv.cfg")"
grep -q '^AUTO INDEX = ON' "$WORK/miv.cfg" || fail "miv.cfg: $(cat -v "$WORK/miv.cfg")"
[ -e "$WORK/MIV.CFG.s3C0nd" ] || fail "the second MIV removed a work file while the first was at work"
pass
