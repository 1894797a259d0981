# The manual pages stay well-formed (groff warns of nothing) and keep the sections a reader
# looks for; miv(1) lists its keys and the folder it works in.
source "$SRC/tests/e2e/lib.sh"

for name in miv quordell mivdat topgen; do
    page="$SRC/man/$name.1"
    [ -f "$page" ] || fail "no manual page $page"
    warnings="$(groff -z -ww -man "$page" 2>&1)"
    [ -z "$warnings" ] || fail "$name.1: $warnings"
    text="$(MANWIDTH=80 groff -man -Tascii -rLL=80n "$page" 2>/dev/null | col -bx)"
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$name.1 lacks the section $section"
    done
    too_wide="$(awk 'length($0) > 80' <<<"$text")"
    [ -z "$too_wide" ] || fail "$name.1 has lines wider than 80 columns: $too_wide"
done

text="$(groff -man -Tutf8 "$SRC/man/miv.1" 2>/dev/null | col -bx)"
for want in KEYS ENVIRONMENT "THE MIV FOLDER" MIV_HOME XDG_DATA_HOME .local/share/miv \
    "Main menu" "Color editors" "REFER: the reference text" "MOLK: the calculator" \
    "FILES: the tables" "INDEX: the letter bar" "The conversion screen"; do
    grep -qF -- "$want" <<<"$text" || fail "miv.1 does not tell: $want"
done
pass
