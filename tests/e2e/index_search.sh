# Finding a conversion by part of its name: INDEX, "/" on the letter bar, "fahr" typed, the
# Fahrenheit conversions of every letter and every table listed, Enter on the first, a conversion, Tab to turn it
# round, a temperature below absolute zero refused, Esc back to the search, Backspace widening it,
# Esc back to the letter bar and the main menu.
source "$SRC/tests/e2e/lib.sh"

seed_data
start_miv
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││"
type_text "/fahr"
wait_for_match '│ /fahr +[0-9]+ found │'
# What converts from Fahrenheit comes first, whatever letter it is filed under: a From unit
# that starts with it, then the current table's before the others (named in the category's
# place), then a From unit that holds it.
wait_row 5 "│Fahrenheit, degrees »» Celsius, degrees                   temperature         │"
wait_row 8 "│Fahrenheit, degrees »» Celsius, degrees                   KITCHEN             │"
expect_screen_has "degrees Fahrenheit »» degrees Celsius                     temperature"
expect_screen_lacks "inches »»"
send_keys Enter
wait_for "From │ Fahrenheit, degrees"
expect_screen_has "Conv factor │(t - 32)/1.8"
type_text "212"
send_keys Enter
wait_for_match '^││     │ 100 +│'
send_keys Tab
wait_for "From │ Celsius, degrees"
expect_screen_has "Conv factor │(t*1.8) + 32"
expect_screen_has "(TAB)Swap"
# -- : a text that starts with "-" is no flag of send-keys.
e2e_tmux send-keys -t "$E2E_TARGET" -l -- "-300"
send_keys Enter
wait_for "Value below absolute zero"
send_keys x
wait_gone "Value below absolute zero"
expect_screen_has "││     │ 212 "
send_keys Escape
wait_for "│Fahrenheit, degrees »» Celsius, degrees"
expect_screen_has "│ /fahr "
send_keys BSpace BSpace BSpace BSpace
wait_for_match '│ / +250 of [0-9]+ │'
send_keys Escape
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││"
send_keys Escape
wait_for "INDEX  FILES  REFER"
send_keys e
wait_for "$E2E_PROMPT"
read_exit_status
[ "$LAST_STATUS" = 0 ] || fail "miv ended with status $LAST_STATUS"
pass
