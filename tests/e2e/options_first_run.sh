# A first run in an empty folder writes the default miv.cfg without a word and starts on the
# main screen with the data file it names.
source "$SRC/tests/e2e/lib.sh"

start_shell
run_in_shell "clear; $BIN/miv"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
for row in $(seq 4 25); do expect_row "$row" ""; done

printf '%s\r\n' \
    "STARTUP DATA FILE = METRIC.DAT" \
    "NUMBER OF DECIMALS = ALL" \
    "EXPONENTIAL DISPLAY = OFF" \
    "NUM LOCK = OFF" \
    "AUTO INDEX = OFF" \
    "PRINTER = OFF" \
    "PRINTER PORT = LPT1:" \
    "TEXT COLOR =  7 " \
    "BACKGROUND COLOR =  0 " \
    "DEG/RAD/GRAD = DEG " > "$WORK/expected.cfg"
cmp "$WORK/miv.cfg" "$WORK/expected.cfg" || fail "miv.cfg differs: $(od -c "$WORK/miv.cfg" | head -20)"
ls "$WORK" | grep -q '\.new~' && fail "a temporary file was left behind"

send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
