# One conversion the way a user makes it: INDEX, a letter, a conversion from the list, a typed
# value, the result on screen, S into a memory cell, Esc back to the list and the main menu, EXIT,
# and the cell in mem.tmp.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_miv
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ METRIC    │"
send_keys f
wait_for "feet »» yards"
send_keys Down Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "From │ feet"
expect_screen_has "To   │ yards"
expect_screen_has "Conv factor │ .3333333333333333"
type_text "3"
send_keys Enter
# 3 feet make exactly 1 yard, though the table holds a third to four digits.
wait_for_match '^││     │ 1 +│'
expect_screen_has "││     │ 3 "
send_keys S
wait_for "select memory cell"
send_keys Enter
wait_for_match '│ M1 │  1 +│'
send_keys Escape
wait_for "feet »» yards"
expect_screen_lacks "From │ feet"
send_keys Escape
wait_for "INDEX  FILES  REFER"
send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
first_cell="$(head -1 "$WORK/mem.tmp" | tr -d '\r')"
[ "$first_cell" = " 1 " ] || fail "mem.tmp starts with [$first_cell]"
pass
