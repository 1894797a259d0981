#!/usr/bin/env bash
# The committed tables and title screen are exactly what their scripts write, so a hand edit
# is not lost the next time the scripts run. Python is only a tool of the data's authors.
set -euo pipefail
if ! command -v python3 >/dev/null; then
    echo "python3 not found: nothing to compare"
    exit 0
fi
# The scripts must not leave byte code in the source tree.
export PYTHONDONTWRITEBYTECODE=1
python3 "$SRC/data/make_tables.py" --check
python3 "$SRC/data/make_banner.py" --check
