# FILES chooses another of the shipped tables, and the next INDEX opens it.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_miv "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
send_keys f
wait_for "│KITCHEN          │"
send_keys Enter
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ KITCHEN │"

send_keys i
wait_for "│ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z │"
expect_row 2 "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ KITCHEN   │"
# Only the kitchen table has the metric cup.
send_keys c
wait_for "cups (metric, 250 mL) »» cups (US customary)"
send_keys Escape
wait_gone "cups (metric, 250 mL)"
send_keys Escape
wait_for "│ MIV 1.4 │"
send_keys E
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
