#!/usr/bin/env bash
# Each folder of src/ includes only itself and the folders below it, so the code depends one way:
#   platform   nothing
#   formats    platform
#   screen     platform formats
#   numbers    platform formats screen
#   convert    platform formats screen numbers
#   calc       platform formats screen numbers convert
#   reference  platform formats screen numbers convert calc
#   shell      platform formats screen numbers convert calc reference
#   tools      platform formats (the utilities stand apart from the screens)
#   app        everything
# Usage: check_includes.sh <src folder>. Prints every include that breaks the rule; fails if any.
set -euo pipefail
src="${1:?usage: check_includes.sh <src folder>}"

declare -A may_include=(
  [platform]=""
  [formats]="platform"
  [screen]="platform formats"
  [numbers]="platform formats screen"
  [convert]="platform formats screen numbers"
  [calc]="platform formats screen numbers convert"
  [reference]="platform formats screen numbers convert calc"
  [shell]="platform formats screen numbers convert calc reference"
  [tools]="platform formats"
  [app]="platform formats screen numbers convert calc reference shell tools"
)

bad=0
[ -d "$src" ] || { echo "no such folder: $src"; exit 2; }
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  if [[ ! -v may_include[$folder] ]]; then
    echo "$folder: a folder with no place in the layering; add it to ${BASH_SOURCE[0]}"
    bad=1
    continue
  fi
  allowed=" $folder ${may_include[$folder]} "
  # "x/..." and <x/...> includes whose first part names one of our folders.
  while IFS=: read -r file line text; do
    [[ $text =~ include[[:space:]]*[\"\<]([^/\">]+)/ ]] || continue
    target="${BASH_REMATCH[1]}"
    [[ -v may_include[$target] ]] || continue  # not one of ours (a system header)
    if [[ $allowed != *" $target "* ]]; then
      echo "${file#"$src"/}:$line: $folder may not include $target: $text"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^/">]+/' "$dir" \
             --include='*.h' --include='*.hpp' --include='*.cpp' || true)
done
exit "$bad"
