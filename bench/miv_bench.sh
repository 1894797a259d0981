#!/usr/bin/env bash
# miv on a terminal: the bytes it writes per key against the cells that changed on its screen,
# over a scripted session in a pseudo-terminal (xterm-256color, 80 x 25), each key's time by
# miv's own clock and from outside against a 60 Hz frame (with cat's echo of the same keys as the
# floor of the outside time), and its start-up CPU time against GNU units. Needs python3 and
# units (Debian: apt-get install units).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
: "${MIV_BIN:=$root/build/bin}"

work=$(mktemp -d "${TMPDIR:-/tmp}/miv-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$MIV_BIN/../data/"* "$work/"

if ! bench_need python3 "apt-get install python3"; then
    bench_row miv "screen and start-up" "" "" "" skipped "≤ 2.00"
    exit 0
fi

# Main menu moves, the options menu and one of its lists, a color editor and the way back; the
# letter bar, a list of conversions, a conversion and the calculator it hands its result to; the
# calculator from the main menu, the reference text and the list of tables.
script="[main_menu] Right Right Right Left Left x
        [options_menu] o Down Down Up Down Down Down Down Down Down Down Down Down
        [color_editor] Enter + + + -
        [back_in_new_colors] Esc
        [letter_bar] i Right Right Left
        [conversion_list] m Down Down Up PgDn PgUp
        [conversion] Enter 1 0 Enter 2 . 5 Enter
        [calculator_from_a_conversion] k 2 * 3 = u Esc Esc Esc
        [calculator] m 1 2 Enter + 3 = F6 F4 Esc
        [reference_text] r Down Down Enter PgDn PgUp Esc Esc
        [table_list] f Down Up Esc"
python3 "$root/bench/screen_driver.py" keys "$MIV_BIN/miv" "$work" "$script" $((BENCH_RUNS * 4))

if bench_need units "apt-get install units (GNU units, the standard tool of this row)"; then
    python3 "$root/bench/screen_driver.py" startup "$MIV_BIN/miv" "$work" $((BENCH_RUNS * 4))
else
    bench_row miv "start-up: /N to the main menu, CPU" "" "\`units -t '1 inch' cm\`" "" \
        skipped "≤ 0.60"
fi
