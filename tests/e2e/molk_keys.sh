# MOLK from the main menu in a real terminal: Shift+F and Alt+F keys sent by name reach the
# calculator (Ctrl+F2 acts as Alt+F2), its results are on the screen, and a result stored with
# SM is in mem.tmp after E.
source "$SRC/tests/e2e/lib.sh"

# The Result box's row, from its frame to the value.
wait_result() { wait_for_match "^│    │Result│ $1 +│"; }

start_miv
send_keys m
wait_for " MOLK 1.1"
wait_for "(R)ecall Memory    (U)MIV"

type_text "30"
send_keys Enter S-F2
wait_result " \\.5"
send_keys M-F2
wait_result " 30"
type_text ".5"
send_keys Enter C-F2
wait_result " 30"
send_keys C-F2  # 30 is no sine: refused, the result stays
wait_for "..press any key"
expect_screen_has "Error"
send_keys Space
wait_gone "..press any key"
wait_result " 30"

# 0.1 + 0.2 - 0.3 = 0, then a result into M2.
type_text "0.1+0.2-0.3="
wait_result " 0"
type_text "4.35*100="
wait_result " 435"
send_keys S
wait_for " select memory cell..:"
send_keys Down Enter
wait_gone " select memory cell..:"
wait_for_match "│ M2 │  435 +│"

# U leaves to the main menu (entered from it), E ends MIV and saves the cells.
send_keys u
wait_for " INDEX  FILES"
wait_gone " MOLK 1.1"
send_keys e
wait_for "$E2E_PROMPT"
printf ' 0 \r\n 435 \r\n 0 \r\n 0 \r\n' > "$WORK/expected.tmp"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "mem.tmp: $(od -c "$WORK/mem.tmp")"
pass
