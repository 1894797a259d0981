# What mivdat does, in awk, for the benchmark: the table's lines (empty ones dropped) cut or
# padded to 105 columns with "<" and CR LF into out, the first record of each letter group into
# the 26-letter index ndx, a summary line per group; a step back in letter order stops it.
# awk -v out=FILE.tmp -v ndx=FILE.ndx -f mivdat_equivalent.awk FILE.dat && mv FILE.tmp FILE.dat
BEGIN {
    for (i = 32; i < 127; i++) code[sprintf("%c", i)] = i
    group = 0
}
{ sub(/\r$/, "") }
$0 == "" { next }
{
    total++
    printf "%-105.105s<\r\n", $0 > out
    letter = code[toupper(substr($0, 1, 1))] - 64
    if (letter > group) {
        if (group) printf "  index %c - %d records \n", group + 64, count
        group = letter; count = 1; first[group] = total
    } else if (letter == group) {
        count++
    } else {
        print "Error > data file not sorted correctly"; failed = 1; exit 1
    }
}
END {
    if (failed) exit 1
    printf "  index %c - %d records \n  end of file\n\n..total records:  %d \n", group + 64, count, total
    for (i = 1; i <= 26; i++) {
        entry = sprintf("%c%s", i + 64, (i in first) ? " " first[i] : "-1")
        printf "%-10s<\r\n", entry > ndx
    }
}
