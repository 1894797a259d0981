# A miv.cfg that names a table outside the MIV folder, with AUTO INDEX on: the table is read as
# a shipped one is, and its index is never rewritten. Its stale entry for C (-1, though the
# table has its cups) shows no cups and no "RE-INDEXING", and the index stays byte for byte.
source "$SRC/tests/e2e/lib.sh"

seed_data
shared="$WORK/shared"
mkdir "$shared"
mv "$WORK/kitchen.dat" "$WORK/kitchen.ndx" "$shared/"
printf 'C-1       <\r\n' | dd of="$shared/kitchen.ndx" bs=13 seek=2 conv=notrunc status=none
cp "$shared/kitchen.ndx" "$WORK/stale.ndx"
case "$shared" in *.*) skip "a dot in the work folder's path ($shared)" ;; esac
printf 'STARTUP DATA FILE = %s/kitchen.dat\r\nAUTO INDEX = ON\r\n' "$shared" >"$WORK/miv.cfg"

start_miv
send_keys i
wait_for "│ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z │"
send_keys c
wait_for "No Information Available"
expect_screen_lacks "RE-INDEXING"
expect_screen_lacks "AUTO INDEX"
cmp -s "$shared/kitchen.ndx" "$WORK/stale.ndx" || fail "the shared table's index was rewritten"
send_keys x
wait_gone "No Information Available"
send_keys Escape
wait_for "INDEX  FILES  REFER"
send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
cmp -s "$shared/kitchen.ndx" "$WORK/stale.ndx" || fail "the shared table's index was rewritten"
[ ! -e "$WORK/kitchen.ndx" ] || fail "an index was written in the MIV folder"
pass
