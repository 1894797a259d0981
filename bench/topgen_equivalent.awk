# What topgen does, in awk, for the benchmark: each line cut to 78 columns, trailing blanks
# removed, padded to 78 with "<" and CR LF into out, one index entry per topic line ("*") into
# ndx, a report line per topic with its number of body lines.
# awk -v out=FILE.tmp -v ndx=FILE.ndx -f topgen_equivalent.awk FILE.txt && mv FILE.tmp FILE.txt
BEGIN { body = -1 }
{
    sub(/\r$/, "")
    lines++
    text = substr($0, 1, 78)
    sub(/ +$/, "", text)
    printf "%-78s<\r\n", text > out
    if (substr($0, 1, 1) == "*") {
        if (topics) printf " %d records\n", body
        body = -1
        printf "%s - ", substr($0, 1, 40)
        topics++
        printf "%-10s<\r\n", "* " lines > ndx
    }
    body++
}
END {
    if (topics) printf " %d records\n", body
    printf "\n..total records:  %d \n..total indexes:  %d \n", lines, topics
}
