#!/usr/bin/env bash
# Every factor of the shipped tables agrees with GNU units to the last digit its field holds.
set -euo pipefail
command -v units >/dev/null || { echo "SKIP: GNU units is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
export PYTHONDONTWRITEBYTECODE=1
python3 "$SRC/tests/data/check_against_units.py" "$SRC"/data/*.dat
