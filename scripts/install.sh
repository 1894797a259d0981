#!/usr/bin/env bash
# `make install`: installs the built tree under PREFIX, staged below DESTDIR when given, and adds
# to RECORD what `make uninstall` needs to take it away again and nothing else: each file as it
# was written (DESTDIR included) with its SHA-256, and each folder the install made.
#   PREFIX=/usr/local DESTDIR= scripts/install.sh BUILD RECORD
# RECORD's lines: "file HASH PATH" or "folder PATH", the path last (it may hold blanks).
set -euo pipefail

build="${1:?usage: $0 BUILD RECORD}"
record="${2:?usage: $0 BUILD RECORD}"
prefix="${PREFIX:-/usr/local}"
destdir="${DESTDIR:-}"
# Recorded paths must name the same files from wherever `make uninstall` runs.
[[ -z "$destdir" || "$destdir" == /* ]] || destdir="$PWD/$destdir"
[[ "$prefix" == /* ]] || prefix="$PWD/$prefix"
destdir="${destdir%/}"

# What the install writes, learnt from an install into a scratch folder: the build folder's own
# manifest names no DESTDIR, and another install may rewrite it meanwhile.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/miv-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >"$scratch.log" 2>&1 || {
    cat "$scratch.log" >&2
    rm -f "$scratch.log"
    exit 1
}
rm -f "$scratch.log"
mapfile -t files < <(cd "$scratch" && find . -type f | sed 's|^\.||' | sort)
for file in "${files[@]}"; do
    if [[ "$file" == *$'\n'* || "$file" == *$'\r'* ]]; then
        echo "Cannot record $file: its name holds a line end" >&2
        exit 1
    fi
done

# The folders that do not exist yet, the deepest first, so that uninstall can empty them in turn.
made=()
while IFS= read -r folder; do
    [ -e "$destdir$folder" ] || [ -L "$destdir$folder" ] || made+=("$destdir$folder")
done < <(printf '%s\n' "${files[@]}" | while IFS= read -r file; do
    folder="${file%/*}"
    while [ -n "$folder" ]; do
        echo "$folder"
        folder="${folder%/*}"
    done
done | sort -u | awk '{ print length($0) "\t" $0 }' | sort -s -k1,1nr | cut -f2-)
# The stage itself, when the install makes it.
if [ -n "$destdir" ] && [ ! -e "$destdir" ]; then made+=("$destdir"); fi

DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"

mkdir -p "$(dirname "$record")"
new="$(mktemp "$record.XXXXXX")"
{
    for file in "${files[@]}"; do
        echo "file $(sha256sum <"$destdir$file" | cut -d' ' -f1) $destdir$file"
    done
    for folder in "${made[@]}"; do echo "folder $folder"; done
} >"$new"
# A path installed again keeps only its newest line; a folder an earlier install made stays
# listed, as this one found it there.
if [ -f "$record" ]; then
    awk 'function path(line) { sub(/^file [^ ]+ /, "", line); return line }
         NR == FNR { if ($1 == "file") seen[path($0)] = 1; next }
         $1 == "folder" || !(path($0) in seen)' "$new" "$record" >"$new.old"
    cat "$new.old" >>"$new"
    rm -f "$new.old"
fi
# Folders stay deepest first, after the files.
{
    grep '^file ' "$new" || true
    { grep '^folder ' "$new" || true; } | awk '!seen[$0]++ { print length($0) "\t" $0 }' |
        sort -s -k1,1nr | cut -f2-
} >"$new.sorted"
mv -f "$new.sorted" "$record"
rm -f "$new"
echo "The installed files are listed in $record for make uninstall."
