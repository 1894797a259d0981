#!/usr/bin/env bash
# topgen against `cp` of the same text (the floor: it reads the file and writes it once) and
# against an awk script doing the same fixed-form rewrite and topic index
# (bench/topgen_equivalent.awk, then the rename), on copies of one reference text of 200
# topics, in turn. Rows as bench/README.md says; run alone with MIV_BIN unset it builds first.
# TOPGEN_BENCH_LINES sets the sizes (default 10^5, 10^6 and 10^7).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_tools_start topgen
bench_indexer topgen input.txt "reference lines" \
    "awk -v n=\$n -v seed=42 -f '$BENCH_DIR/gen_reference.awk'"
