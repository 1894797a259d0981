#!/usr/bin/env bash
# mivdat against `cp` of the same table (the floor: it reads the file and writes it once) and
# against an awk script doing the same fixed-width rewrite and index
# (bench/mivdat_equivalent.awk, then the rename), on copies of one sorted table, in turn. Rows as
# bench/README.md says; run alone with MIV_BIN unset it builds first. MIVDAT_BENCH_LINES sets
# the sizes (default 10^5, 10^6 and 10^7).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_tools_start mivdat
bench_indexer mivdat input.dat "table lines" \
    "awk -v n=\$n -v kind=table -v seed=42 -f '$BENCH_DIR/gen_lines.awk' | LC_ALL=C sort -f"
