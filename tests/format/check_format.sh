#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says, so a change shows only what it
# changes. Fix with: clang-format -i <file>
set -uo pipefail
root=${1:?usage: check_format.sh <source root>}
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
cd "$root" || exit 1
mapfile -t files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) \
    -not -path 'tests/layering/upward/*' | sort)
bad=0
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror --style=file "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        bad=1
    fi
done
exit $bad
