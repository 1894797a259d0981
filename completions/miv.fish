# fish completion for miv, quordell, mivdat and topgen: the options each program's --help names,
# the tables after --table, and after miv -c VALUE the words of the units miv converts. Every
# list is asked of the program itself at completion time, so it is never out of date; run in
# the current folder, miv answers with the tables it would use there.
# Installed under each program's name; each copy serves all four.

# The words of the units miv knows, one a line: the words of the units' names and their
# symbols. The one place that says where they come from: miv --units all, or from a miv
# without it (or without a unit model beside its tables) the names of its tables' units. A
# symbol that would need quoting in the shell (" and ' for inches and feet) is left out. fish
# matches them itself: in their own letter case first, else in any.
function __miv_unit_words --argument-names program
    set -l units ($program --units all 2>/dev/null)
    if test $status -eq 0
        printf '%s\n' $units | awk -F'\t' '{
            n = split($1, w, /[ ,()]+/); for (i = 1; i <= n; i++) print w[i]
            n = split($2, w, " "); for (i = 1; i <= n; i++) print w[i] }'
    else
        $program --list 2>/dev/null | cut -f1,2 | tr -s '\t ,()' '\n\n\n\n\n'
    end | string match -r -- '^[[:alpha:]%][^"\'\\\\]*$' | sort -u
end

function __miv_tables --argument-names program
    $program --list 2>/dev/null | cut -f5 | sort -u
end

function __miv_options --argument-names program
    $program --help 2>/dev/null | tr -s ' \t[]|,;()' '\n' | string match -r -- '^--?[A-Za-z][-A-Za-z]*$' | sort -u
end

# The program being completed, as typed.
function __miv_program
    set -l tokens (commandline -opc)
    echo $tokens[1]
end

# Where -c (or --convert) stands among the words before the cursor, counting the program as 1.
function __miv_convert_at
    set -l tokens (commandline -opc)
    set -l at 0
    for i in (seq 2 (count $tokens))
        contains -- $tokens[$i] -c --convert; and set at $i
    end
    echo $at
end

# The word being completed is a unit: after -c and its VALUE.
function __miv_wants_unit
    set -l at (__miv_convert_at)
    test $at -gt 0; and test (count (commandline -opc)) -gt $at
end

# The word being completed is an option: it begins with "-", and is no VALUE right after -c.
function __miv_wants_option
    string match -q -- '-*' (commandline -ct); or return 1
    set -l at (__miv_convert_at)
    test $at -eq 0; or test (count (commandline -opc)) -ne $at
end

complete -c miv -f
complete -c miv -n __miv_wants_option -a '(__miv_options (__miv_program))'
complete -c miv -n __miv_wants_unit -a '(__miv_unit_words (__miv_program))'
complete -c miv -n '__fish_prev_arg_in --table' -x -a '(__miv_tables (__miv_program))'
complete -c miv -n '__fish_prev_arg_in --decimals' -x
for utility in quordell mivdat topgen
    complete -c $utility -n __miv_wants_option -a "(__miv_options (__miv_program))"
end
