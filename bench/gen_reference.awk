# A reference text for the topgen benchmark: awk -v n=LINES -v seed=N -f gen_reference.awk
# A topic line ("*" and a title) every n / 200 lines, so that there are 200 topics, the others
# lines of words of up to 78 characters, some with trailing blanks past them, some empty.
BEGIN {
    srand(seed + 0)
    every = int(n / 200); if (every < 1) every = 1
    for (i = 0; i < n; i++) {
        if (i % every == 0) { print "*Topic " i ": units of a kind and how they convert"; continue }
        len = int(rand() * 79); s = ""
        for (j = 0; j < len; j++) s = s substr("abcdefghij klmnopqrstuvwxyz  ", int(rand() * 30) + 1, 1)
        if (rand() < 0.1) s = s "            "
        print s
    }
}
