# Test lines for the sorter benchmark: awk -v n=LINES -v kind=table|dups -v seed=N -f gen_lines.awk
# table: conversion-table lines (from unit, to unit, factor, category), mostly distinct keys.
# dups:  few words in random letter case, so most keys repeat with only the case changed.
function word(len,   s, i) {
    s = ""
    for (i = 0; i < len; i++) s = s substr("abcdefghijklmnopqrstuvwxyz", int(rand() * 26) + 1, 1)
    return s
}
function mixcase(s,   out, i, c) {
    out = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        out = out (rand() < 0.5 ? toupper(c) : c)
    }
    return out
}
BEGIN {
    srand(seed + 0)
    split("metre foot inch yard mile gram pound ounce litre gallon second hour joule calorie watt", units, " ")
    split("Length Mass Volume Time Energy Power Pressure Area Speed", cats, " ")
    if (kind == "dups") {
        for (i = 0; i < 500; i++) pool[i] = word(3 + int(rand() * 8)) " " word(4)
    }
    for (i = 0; i < n; i++) {
        if (kind == "dups") {
            print mixcase(pool[int(rand() * 500)])
        } else {
            from = units[int(rand() * 15) + 1]
            to = units[int(rand() * 15) + 1]
            if (rand() < 0.5) from = toupper(substr(from, 1, 1)) substr(from, 2)
            printf "%s %s%-20s %s %-20s %.12g %s\n", from, word(5), "", to, "", rand() * 1000, cats[int(rand() * 9) + 1]
        }
    }
}
