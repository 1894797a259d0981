#!/usr/bin/env bash
# The utilities never draw: none of PROGRAMS may need the terminal library, whose loading would
# cost each run more than its own start. Usage: check_utility_libraries.sh PROGRAM...
set -euo pipefail
command -v readelf >/dev/null || { echo "readelf is missing: apt-get install binutils"; exit 77; }
status=0
for program in "$@"; do
    if readelf -d "$program" | grep -E 'NEEDED.*(ncurses|tinfo)'; then
        echo "$(basename "$program") needs a terminal library" >&2
        status=1
    fi
done
exit $status
