# The memory cells come back from mem.tmp and go back to it on every way out: EXIT, SIGTERM and
# a fatal stop rewrite it in its own line form; a mem.tmp that cannot be written is said on the
# terminal.
source "$SRC/tests/e2e/lib.sh"

start_shell
printf ' 7.62 \r\n1\r\n' > "$WORK/mem.tmp"
run_in_shell "clear; $BIN/miv /N"
wait_for " MIV 1.4"
send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
printf ' 7.62 \r\n 1 \r\n 0 \r\n 0 \r\n' > "$WORK/expected.tmp"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "after EXIT: $(od -c "$WORK/mem.tmp")"

# SIGTERM while the main menu waits for a key.
printf '2.5\r\n' > "$WORK/mem.tmp"
run_in_shell "clear; $BIN/miv /N"
wait_for " MIV 1.4"
shell_pid="$(e2e_tmux list-panes -t "$E2E_TARGET" -F '#{pane_pid}')"
miv_pid="$(pgrep -P "$shell_pid" -x miv)" || fail "miv is not running"
kill -TERM "$miv_pid"
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 143 ] || fail "miv ended with status $LAST_STATUS after SIGTERM"
printf ' 2.5 \r\n 0 \r\n 0 \r\n 0 \r\n' > "$WORK/expected.tmp"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "after SIGTERM: $(od -c "$WORK/mem.tmp")"

# A fatal stop (the window check, after a start-up that read the cells).
printf '4\r\n' > "$WORK/mem.tmp"
run_in_shell "clear; $BIN/window_check_probe"
wait_for "error > x is larger than wdow"
send_keys Enter
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "the stop ended with status $LAST_STATUS"
printf ' 4 \r\n 0 \r\n 0 \r\n 0 \r\n' > "$WORK/expected.tmp"
cmp "$WORK/mem.tmp" "$WORK/expected.tmp" || fail "after a fatal stop: $(od -c "$WORK/mem.tmp")"

# A mem.tmp that cannot be replaced.
rm "$WORK/mem.tmp"
mkdir "$WORK/mem.tmp"
run_in_shell "clear; $BIN/miv /N"
wait_for " MIV 1.4"
send_keys e
wait_for "Error > mem.tmp could not be written: the memory cells were not saved"
wait_for "$E2E_PROMPT"
pass
