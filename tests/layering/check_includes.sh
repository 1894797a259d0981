#!/usr/bin/env bash
# Each folder of src/ includes only itself and the folders below it, so the code depends one way:
#   platform   its rooms in this order, each only those before it:
#              text, terminal (text), files (text), shell (text terminal files),
#              line_editor (text)
#   formats    platform
#   screen     platform formats
#   numbers    platform formats screen
#   units      platform/text formats numbers (the unit model: names, symbols, exact sizes)
#   convert    platform formats screen numbers units
#   calc       platform formats screen numbers units convert
#   oneshot    platform formats screen numbers units convert (miv -c: no screens)
#   reference  platform formats screen numbers units convert calc
#   shell      platform formats screen numbers units convert calc reference
#   tools      platform formats (the utilities stand apart from the screens)
#   app        everything
# Usage: check_includes.sh <src folder>. Prints every include that breaks the rule; fails if any.
set -euo pipefail
src="${1:?usage: check_includes.sh <src folder>}"

declare -A may_include=(
  [platform]=""
  [platform/text]=""
  [platform/terminal]="platform/text"
  [platform/files]="platform/text"
  [platform/shell]="platform/text platform/terminal platform/files"
  [platform/line_editor]="platform/text"
  [formats]="platform"
  [screen]="platform formats"
  [numbers]="platform formats screen"
  [units]="platform/text formats numbers"
  [convert]="platform formats screen numbers units"
  [calc]="platform formats screen numbers units convert"
  [oneshot]="platform formats screen numbers units convert"
  [reference]="platform formats screen numbers units convert calc"
  [shell]="platform formats screen numbers units convert calc reference"
  [tools]="platform formats"
  [app]="platform formats screen numbers units convert calc reference shell oneshot tools"
)

bad=0
[ -d "$src" ] || { echo "no such folder: $src"; exit 2; }
# The folders to check: each folder of src/, and each room of platform/ on its own.
folders=()
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  if [ "$folder" = platform ]; then
    for room in "$dir"*/; do [ -d "$room" ] && folders+=("platform/$(basename "$room")"); done
    # A file straight in platform/ belongs to no room.
    while IFS= read -r loose; do
      echo "${loose#"$src"/}: a file of platform/ outside its rooms"
      bad=1
    done < <(find "$dir" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
  else
    folders+=("$folder")
  fi
done
for folder in "${folders[@]}"; do
  dir="$src/$folder/"
  if [[ ! -v may_include[$folder] ]]; then
    echo "$folder: a folder with no place in the layering; add it to ${BASH_SOURCE[0]}"
    bad=1
    continue
  fi
  allowed=" $folder ${may_include[$folder]} "
  # A folder that may include platform may include each of its rooms.
  [[ $allowed == *" platform "* ]] && allowed+="platform/text platform/terminal platform/files platform/shell platform/line_editor "
  # "x/..." and <x/...> includes whose first part names one of our folders (and, for
  # platform, whose second part names its room).
  while IFS=: read -r file line text; do
    [[ $text =~ include[[:space:]]*[\"\<]([^/\">]+)/(([^/\">]+)/)? ]] || continue
    target="${BASH_REMATCH[1]}"
    [[ -v may_include[$target] ]] || continue  # not one of ours (a system header)
    if [ "$target" = platform ] && [ -n "${BASH_REMATCH[3]}" ]; then
      target="platform/${BASH_REMATCH[3]}"
    fi
    if [[ $allowed != *" $target "* ]]; then
      echo "${file#"$src"/}:$line: $folder may not include $target: $text"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^/">]+/' "$dir" \
             --include='*.h' --include='*.hpp' --include='*.cpp' || true)
done
exit "$bad"
