#!/usr/bin/env bash
# The layering check itself: on a small tree it names each upward include and fails.
set -uo pipefail
here="$(dirname "$0")"
out="$(bash "$here/check_includes.sh" "$here/upward")"
status=$?
expected='platform/files/upward.h:4: platform/files may not include platform/terminal: #include "platform/terminal/screen_model.h"
platform/text/upward.h:4: platform/text may not include platform/files: #include "platform/files/dos_files.h"
screen/upward.h:6: screen may not include numbers: #include "numbers/memory_cells.h"
tools/mivdat/upward.cpp:3: tools may not include screen: #include "screen/window_stack.h"'
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "status $status, output:"
  echo "$out"
  exit 1
fi
