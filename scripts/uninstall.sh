#!/usr/bin/env bash
# `make uninstall`: takes away what `make install` put in place, from the record it kept (see
# scripts/install.sh), and nothing else. A file is removed only while its content is still what
# was installed; one changed or replaced since is left and named. The folders the install made
# are removed once empty. The MIV folders of users (~/.local/share/miv and the like) are theirs.
#   scripts/uninstall.sh RECORD
set -euo pipefail

record="${1:?usage: $0 RECORD}"
if [ ! -f "$record" ]; then
    echo "Nothing to uninstall: $record is missing (make install writes it)." >&2
    exit 1
fi

left=0
failed=0
while IFS= read -r line; do
    case "$line" in
    "file "*)
        rest="${line#file }"
        hash="${rest%% *}"
        file="${rest#* }"
        if [ -L "$file" ]; then
            echo "Left $file: a link now, not the file installed"
            left=$((left + 1))
        elif [ ! -e "$file" ]; then
            echo "Already gone: $file"
        elif [ ! -f "$file" ]; then
            echo "Left $file: not a plain file now"
            left=$((left + 1))
        elif [ "$(sha256sum <"$file" | cut -d' ' -f1)" != "$hash" ]; then
            echo "Left $file: changed since it was installed"
            left=$((left + 1))
        elif said="$(rm -f -- "$file" 2>&1)"; then
            echo "Removed $file"
        else
            echo "Could not remove $file: ${said##*: }"
            failed=$((failed + 1))
        fi
        ;;
    "folder "*)
        folder="${line#folder }"
        if [ -d "$folder" ] && [ ! -L "$folder" ]; then
            if rmdir -- "$folder" 2>/dev/null; then
                echo "Removed $folder/"
            else
                echo "Left $folder/: it holds files that are not the install's"
            fi
        fi
        ;;
    "") ;;
    *)
        # An older make install listed bare paths, with nothing to tell the file it wrote.
        echo "Left $line: listed without the checksum that would tell it is the file installed"
        left=$((left + 1))
        ;;
    esac
done <"$record"

# A file that could not be removed (an install made as root, say) keeps the record for the
# next try; what is gone by then is said to be gone.
if [ "$failed" -gt 0 ]; then
    echo "$failed file(s) could not be removed; $record is kept for another make uninstall" \
        "(as the user who installed)." >&2
    exit 1
fi
rm -f -- "$record"
if [ "$left" -gt 0 ]; then
    echo "$left file(s) left in place, as named above: remove them yourself if they are MIV's."
fi
