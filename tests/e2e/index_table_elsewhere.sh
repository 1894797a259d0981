# A miv.cfg that names a table outside the MIV folder, with AUTO INDEX on: the table is read as
# a shipped one is, its index checked and never rewritten. Its sound entry for K opens its
# list; its stale entry for C (-1, though the table has its cups) stops for maintenance, with
# no AUTO INDEX box and the index byte for byte as it was. The folder's path holds a dot, which
# is no part of the index's name.
source "$SRC/tests/e2e/lib.sh"

seed_data
shared="$WORK/shared.d"
mkdir "$shared"
mv "$WORK/kitchen.dat" "$WORK/kitchen.ndx" "$shared/"
printf 'C-1       <\r\n' | dd of="$shared/kitchen.ndx" bs=13 seek=2 conv=notrunc status=none
cp "$shared/kitchen.ndx" "$WORK/stale.ndx"
printf 'STARTUP DATA FILE = %s/kitchen.dat\r\nAUTO INDEX = ON\r\n' "$shared" >"$WORK/miv.cfg"

start_miv
send_keys i
wait_for "│ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z │"
send_keys t
wait_for "tablespoons (US) »» cups (US customary)"
expect_screen_lacks "AUTO INDEX"
send_keys c
wait_for "..data file maintainance required"
expect_screen_lacks "AUTO INDEX"
expect_screen_lacks "RE-INDEXING"
send_keys Enter
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 1 ] || fail "the stop ended with status $LAST_STATUS"
cmp -s "$shared/kitchen.ndx" "$WORK/stale.ndx" || fail "the shared table's index was rewritten"
[ ! -e "$WORK/kitchen.ndx" ] || fail "an index was written in the MIV folder"
pass
