# The search of INDEX finds the conversions of the other tables too: "/cups (m" on METRIC lists
# the kitchen table's metric cups with KITCHEN in the category's place; opening one makes the
# kitchen table current (the file box says so while it converts), the list then names METRIC
# for the hits of the table left, and the main menu and the next INDEX keep KITCHEN, as FILES
# would have.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_miv "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ METRIC    │"
type_text "/cups (m"
wait_for_match '│ /cups \(m +4 found │'
wait_row 5 "│cups (metric, 250 mL) »» cups (US customary)              KITCHEN             │"
expect_row 6 "│cups (metric, 250 mL) »» pints (imperial)                 KITCHEN             │"
send_keys Down Enter
wait_for "From │ cups (metric, 250 mL)"
expect_screen_has "To   │ pints (imperial)"
expect_screen_has "││ KITCHEN   │"
type_text "2"
send_keys Enter
wait_for_match '^││     │ .8798769931963[0-9]* +│'
send_keys Escape
# Back on the same line; the table's own hits show their category now.
wait_row 6 "│cups (metric, 250 mL) »» pints (imperial)                 cooking volume      │"
expect_screen_has "││ KITCHEN   │"
send_keys BSpace BSpace
wait_for_match '│ /cups  +[0-9]+ found │'
wait_for_match '»» millilitres +cooking volume'
wait_for_match '»» litres +METRIC +│'

send_keys Escape
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ KITCHEN   │"
send_keys Escape
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ KITCHEN │"
# The next INDEX opens the kitchen table: only it has the metric cup under C.
send_keys i
wait_for "││ KITCHEN   │"
send_keys c
wait_for "cups (metric, 250 mL) »» cups (US customary)"
send_keys Escape Escape
wait_for "INDEX  FILES  REFER"
send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
