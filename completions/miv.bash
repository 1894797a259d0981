# bash completion for miv, quordell, mivdat and topgen: the options each program's --help names,
# the tables after --table, and after miv -c VALUE the words of the units miv converts. Every
# list is asked of the program itself at completion time, so it is never out of date; run in
# the current folder, miv answers with the tables it would use there.
# Installed under each program's name; each copy serves all four.

# The words of the units miv knows, one a line: "name WORD" for a word of a unit's name, "symbol
# WORD" for a symbol. The one place that says where they come from: miv --units all, or from a
# miv without it (or without a unit model beside its tables) the names of its tables' units.
# A symbol that would need quoting in the shell (" and ' for inches and feet) is left out.
_miv_unit_words() {
    local units
    if units="$("$1" --units all 2>/dev/null)"; then
        printf '%s\n' "$units" | awk -F'\t' '{
            n = split($1, w, /[ ,()]+/); for (i = 1; i <= n; i++) print "name", w[i]
            n = split($2, w, " "); for (i = 1; i <= n; i++) print "symbol", w[i] }'
    else
        "$1" --list 2>/dev/null | cut -f1,2 | tr -s '\t ,()' '\n\n\n\n\n' | sed 's/^/name /'
    fi | grep -E -- "^[a-z]+ [[:alpha:]%][^\"'\\\\]*\$" | sort -u
}

# The table names, one a line.
_miv_tables() {
    "$1" --list 2>/dev/null | cut -f5 | sort -u
}

# The options the program's --help names.
_miv_options() {
    "$1" --help 2>/dev/null | tr -s ' \t[]|,;()' '\n' | grep -E -- '^--?[A-Za-z][-A-Za-z]*$' | sort -u
}

# The lines of standard input that begin with $1, in any letter case (as miv reads names).
_miv_starting_with() {
    local start="${1,,}" line
    while IFS= read -r line; do
        [[ "${line,,}" == "$start"* ]] && printf '%s\n' "$line"
    done
}

# The unit words of _miv_unit_words that begin with $1: names in any letter case, symbols in
# their own (m is metres, M a prefix of none; mAh is not MAh), as miv reads them.
_miv_units_starting_with() {
    local start="$1" kind word
    while read -r kind word; do
        if [[ "$kind" == symbol ]]; then
            [[ "$word" == "$start"* ]] && printf '%s\n' "$word"
        else
            [[ "${word,,}" == "${start,,}"* ]] && printf '%s\n' "$word"
        fi
    done | sort -u
}

_miv() {
    local program="${COMP_WORDS[0]}" cur="${COMP_WORDS[COMP_CWORD]}"
    local prev="${COMP_WORDS[COMP_CWORD - 1]}" convert=0 i
    COMPREPLY=()
    if [[ "${program##*/}" == miv ]]; then
        case "$prev" in
        --table)
            mapfile -t COMPREPLY < <(_miv_tables "$program" | _miv_starting_with "$cur")
            return
            ;;
        --decimals) return ;;
        esac
        for ((i = 1; i < COMP_CWORD; i++)); do
            case "${COMP_WORDS[i]}" in -c | --convert) convert=$i ;; esac
        done
    fi
    # A negative VALUE right after -c is a number, not an option.
    if [[ "$cur" == -* ]] && ! ((convert > 0 && COMP_CWORD == convert + 1)); then
        mapfile -t COMPREPLY < <(_miv_options "$program" | _miv_starting_with "$cur")
    elif ((convert > 0 && COMP_CWORD > convert + 1)); then
        mapfile -t COMPREPLY < <(_miv_unit_words "$program" | _miv_units_starting_with "$cur")
    fi
}
complete -F _miv miv
# The utilities take a file name: file names where no option fits.
complete -o default -F _miv quordell mivdat topgen
