#!/usr/bin/env bash
# `make uninstall`: removes the files `make install` put in place, from the list it kept, and the
# folder of shipped files once it is empty. Nothing else is touched: the MIV folders of users
# (~/.local/share/miv and the like) belong to them.
#   scripts/uninstall.sh LIST
set -euo pipefail

list="${1:?usage: $0 LIST}"
if [ ! -f "$list" ]; then
  echo "Nothing to uninstall: $list is missing (make install writes it)." >&2
  exit 1
fi

while IFS= read -r file; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    echo "Removed $file"
  fi
done <"$list"

# The shipped tables' folder holds MIV's files alone.
sed -n 's|/[^/]*$||p' "$list" | sort -u | while IFS= read -r folder; do
  case "$folder" in
  */share/miv) if rmdir -- "$folder" 2>/dev/null; then echo "Removed $folder/"; fi ;;
  esac
done
rm -f -- "$list"
