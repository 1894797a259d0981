# The memory cells come back from mem.tmp and go back to it on every way out: EXIT, SIGTERM and
# a fatal stop rewrite it in its own line form; a mem.tmp that cannot be written is said on the
# terminal.
source "$SRC/tests/e2e/lib.sh"

# One way out: mem.tmp holds BEFORE, COMMAND starts on it and the function END ends it; then the
# exit status must be STATUS and mem.tmp must hold AFTER (both texts with \r and \n escapes).
check_way_out() {
    local name="$1" before="$2" command="$3" end="$4" status="$5" after="$6"
    printf '%b' "$before" >"$WORK/mem.tmp"
    run_in_shell "clear; $command"
    "$end"
    wait_for "$E2E_PROMPT"
    read_exit_status
    [ "$LAST_STATUS" = "$status" ] || fail "$name: ended with status $LAST_STATUS"
    printf '%b' "$after" >"$WORK/expected.tmp"
    cmp -s "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "after $name: $(od -c "$WORK/mem.tmp")"
}

exit_from_the_menu() {
    wait_for " MIV 1.4"
    send_keys e
}

# While the main menu waits for a key: SIGNAL (TERM by default) to miv.
terminate() {
    wait_for " MIV 1.4"
    local shell_pid miv_pid
    shell_pid="$(e2e_tmux list-panes -t "$E2E_TARGET" -F '#{pane_pid}')"
    miv_pid="$(pgrep -P "$shell_pid" -x miv)" || fail "miv is not running"
    kill "-${SIGNAL:-TERM}" "$miv_pid"
}
# Ctrl+\ on the terminal: SIGQUIT ends MIV as TERM does, the cells kept.
quit_key() {
    wait_for " MIV 1.4"
    send_keys 'C-\'
}

# The window check, after a start-up that read the cells.
fatal_stop() {
    wait_for "error > x is larger than wdow"
    send_keys Enter
}

start_shell
check_way_out EXIT ' 7.62 \r\n1\r\n' "$BIN/miv /N" exit_from_the_menu 0 \
    ' 7.62 \r\n 1 \r\n 0 \r\n 0 \r\n'
check_way_out SIGTERM '2.5\r\n' "$BIN/miv /N" terminate 143 ' 2.5 \r\n 0 \r\n 0 \r\n 0 \r\n'
SIGNAL=QUIT check_way_out SIGQUIT '3.5\r\n' "$BIN/miv /N" terminate 131 \
    ' 3.5 \r\n 0 \r\n 0 \r\n 0 \r\n'
check_way_out Ctrl+backslash '4.5\r\n' "$BIN/miv /N" quit_key 131 ' 4.5 \r\n 0 \r\n 0 \r\n 0 \r\n'
check_way_out "a fatal stop" '4\r\n' "$BIN/window_check_probe" fatal_stop 1 \
    ' 4 \r\n 0 \r\n 0 \r\n 0 \r\n'

# Closing the window MIV runs in: the shell in it and the kernel both hang MIV up, and the read
# on the gone terminal fails as well; the value just stored is saved all the same.
closing_target="$E2E_TARGET:closing"
printf ' 0 \r\n' >"$WORK/mem.tmp"
e2e_tmux new-window -t "$E2E_TARGET" -n closing -c "$WORK" \
    "env -i HOME=\"$WORK\" HISTFILE=/dev/null PATH=\"$PATH\" TERM=tmux-256color LANG=C.UTF-8 \
     LC_ALL=C.UTF-8 PS1='$E2E_PROMPT ' bash --norc --noprofile -i"
E2E_TARGET="$closing_target" wait_for "$E2E_PROMPT"
E2E_TARGET="$closing_target" run_in_shell "$BIN/miv /N"
E2E_TARGET="$closing_target" wait_for " MIV 1.4"
E2E_TARGET="$closing_target" send_keys m
E2E_TARGET="$closing_target" wait_for "Result"
E2E_TARGET="$closing_target" send_keys 7 7 Enter S Enter
E2E_TARGET="$closing_target" wait_for "M1 │  77"
e2e_tmux kill-window -t "$closing_target"
mem_holds_77() { [ "$(head -n 1 "$WORK/mem.tmp")" = $' 77 \r' ]; }
poll_until "$E2E_TIMEOUT" "closing the window lost the cells" mem_holds_77

# A mem.tmp that cannot be replaced.
rm "$WORK/mem.tmp"
mkdir "$WORK/mem.tmp"
run_in_shell "clear; $BIN/miv /N"
exit_from_the_menu
wait_for "Error > mem.tmp could not be written: the memory cells were not saved"
wait_for "$E2E_PROMPT"
# Cells that were lost are not a success, even after EXIT.
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "miv ended with status $LAST_STATUS after losing the memory cells"

# Past a file size limit the save fails as on a full disk: said, status 1, no work file left.
rmdir "$WORK/mem.tmp"
run_in_shell "clear; (ulimit -f 0; $BIN/miv /N)"
exit_from_the_menu
wait_for "Error > mem.tmp could not be written: the memory cells were not saved"
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "under ulimit -f 0 miv ended with status $LAST_STATUS"
ls "$WORK" | grep -q 'miv-save' && fail "a work file is left: $(ls "$WORK")"
pass
