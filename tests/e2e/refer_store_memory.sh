# REFER on a reference text made by our own topgen: a topic, a number marked on it and stored in
# M3, back through the topic list to the main menu, and the number in mem.tmp after EXIT. Then
# the text edited without topgen: REFER stops MIV with the message to run it, and the memory
# cells are kept.
source "$SRC/tests/e2e/lib.sh"

{
    printf '*Lengths\r\n'
    for n in 1 2 3 4 5 6 7 8; do printf 'line %s\r\n' "$n"; done
    printf '%40s2.54 centimetres make one inch\r\n' ''
    printf '*Masses\r\n'
    printf 'one pound is 0.45359237 kilograms\r\n'
} > "$WORK/miv.txt"
(cd "$WORK" && "$BIN/topgen" miv.txt >/dev/null) || fail "topgen could not index the text"

start_miv
send_keys r
wait_row 6 "│Masses                                                                        │"
expect_row 5 "│Lengths                                                                       │"

send_keys Enter
wait_row 25 "└───┘            └─┘"
expect_row 2 "│ REFER  ││Lengths                                                             │"
expect_row 24 "│ESC│            │S│Store memory (press S, move cursor, then press S again)"

# The marker starts at column 40 of row 14; the number is on row 13 from column 42.
send_keys S Up Right Right S
wait_for "Store Memory: 2.54"
send_keys Down Down Enter
wait_gone "Store Memory: 2.54"
send_keys Escape
wait_row 6 "│Masses                                                                        │"
send_keys Escape
wait_for "│ MIV 1.4 │"
send_keys E
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
printf ' 0 \r\n 0 \r\n 2.54 \r\n 0 \r\n' > "$WORK/expected.tmp"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "mem.tmp: $(od -c "$WORK/mem.tmp")"

printf 'a line added in an editor\r\n' | cat - "$WORK/miv.txt" > "$WORK/edited.txt"
mv "$WORK/edited.txt" "$WORK/miv.txt"
start_miv
send_keys r
wait_for "$E2E_PROMPT"
expect_screen_has "..reference file maintainance required"
expect_screen_has "..please run the utility program as shown below:"
expect_screen_has "     TOPGEN  miv.txt"
expect_screen_lacks "┌"
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "the stop ended with status $LAST_STATUS"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "mem.tmp after the stop: $(od -c "$WORK/mem.tmp")"
pass
