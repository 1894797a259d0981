#!/usr/bin/env bash
# mivdat and topgen stopped by INT, TERM or HUP while they work: the work files go, the input and
# its index stay as they were (or the run had finished), and the status is 128 + the signal.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

awk 'BEGIN { for (i = 0; i < 1500000; i++) printf "Metres %07d\n", i }' > table.dat
awk 'BEGIN { for (i = 0; i < 1500000; i++) printf "%s line %07d\n", (i % 5000 ? "" : "*Topic"), i }' \
    > text.txt
for program in mivdat topgen; do
    input=$([ "$program" = mivdat ] && echo table.dat || echo text.txt)
    for signal in INT TERM HUP; do
        rm -rf run && mkdir run && cd run
        cp "../$input" .
        printf 'the old index\r\n' > "${input%.*}.ndx"
        cp "$input" original
        "$BIN/$program" "$input" > out.txt 2>&1 &
        pid=$!
        # Once the work file is there, the run is under way.
        for _ in $(seq 1 500); do
            [ -e "${input%.*}.tmp" ] && break
            sleep 0.01
        done
        kill -"$signal" "$pid" 2>/dev/null || true
        status=0
        wait "$pid" || status=$?
        number=$(kill -l "$signal")
        if grep -qx '..completed' out.txt; then
            [ "$status" = 0 ] || fail "$program $signal: completed with status $status"
        else
            [ "$status" = $((128 + number)) ] || fail "$program $signal: status $status"
            grep -qx "Error > interrupted: ${input^^}" out.txt ||
                fail "$program $signal: $(tail -3 out.txt)"
            cmp -s "$input" original || fail "$program $signal: input changed"
            [ "$(cat "${input%.*}.ndx")" = "$(printf 'the old index\r')" ] ||
                fail "$program $signal: index changed"
            [ "$(ls | sort | tr '\n' ' ')" = "$(printf '%s\n' "$input" "${input%.*}.ndx" original \
                out.txt | sort | tr '\n' ' ')" ] || fail "$program $signal: files left: $(ls)"
        fi
        cd ..
    done
done
echo ok
