#!/usr/bin/env bash
# The build as a new user meets it: `make run` in a fresh clone of this checkout's last commit,
# on two cores (taskset -c 0,1), from typing the command to miv's first screen, against the
# 60 s goal; and `make build` (the programs and every test program) the same way, for
# information. Each run gets a clone of its own; a compiler cache is kept out of it, so every
# run compiles everything.
#   BUILD_BENCH_RUNS   runs of each row (default 3; one `make run` takes half a minute or more)
set -uo pipefail
source "$(dirname "$0")/lib.sh"

top=$(cd "$(dirname "$0")/.." && pwd)
runs=${BUILD_BENCH_RUNS:-3}
goal=60

skip_rows() {
    bench_row build '`make run` to the first screen, fresh clone, 2 cores' - "the goal: $goal s" \
        "$goal s" skipped '≤ 1.00'
    exit 0
}
bench_need git "apt-get install git" || skip_rows
bench_need taskset "apt-get install util-linux" || skip_rows
bench_need tmux "apt-get install tmux" || skip_rows
if [ "$(nproc)" -lt 2 ]; then
    echo "bench: build needs two cores" >&2
    skip_rows
fi
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "bench: build measures the last commit; the changes not committed are not in it" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/build-bench.XXXXXX")
socket="build-bench-$$"
bench_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
source "$top/scripts/work_folder.sh"
trap 'bench_tmux kill-server >/dev/null 2>&1; remove_work_folder "$work"' EXIT

fresh_clone() {
    rm -rf "$work/miv"
    git clone -q "$top" "$work/miv"
}

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f\n", b - a }'; }

# Seconds from `make run` typed in an 80 x 25 pane to miv's first screen drawn (the pane on
# its alternate screen with text on it); empty when miv did not start within five minutes.
time_make_run() {
    fresh_clone
    bench_tmux kill-server >/dev/null 2>&1
    bench_tmux new-session -d -s run -x 80 -y 25 -c "$work/miv" \
        "env CCACHE_DISABLE=1 TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 bash --norc --noprofile"
    local start deadline
    start=$(now)
    bench_tmux send-keys -t run "taskset -c 0,1 make run JOBS=2" Enter
    deadline=$(($(date +%s) + 300))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        if [ "$(bench_tmux display-message -p -t run '#{alternate_on}')" = 1 ] &&
            bench_tmux capture-pane -p -t run | grep -q '[^ ]'; then
            seconds "$start" "$(now)"
            bench_tmux kill-server >/dev/null 2>&1
            return 0
        fi
        sleep 0.05
    done
    echo "bench: miv did not start; the screen:" >&2
    bench_tmux capture-pane -p -t run | grep -v '^$' | tail -8 >&2
    bench_tmux kill-server >/dev/null 2>&1
    return 1
}

time_make_build() {
    fresh_clone
    local start
    start=$(now)
    (cd "$work/miv" && CCACHE_DISABLE=1 taskset -c 0,1 make build JOBS=2 >"$work/make.log" 2>&1) ||
        { tail -5 "$work/make.log" >&2; return 1; }
    seconds "$start" "$(now)"
}

run_times="" build_times=""
for ((i = 0; i < runs; i++)); do
    echo "bench: build: make run, $((i + 1)) of $runs" >&2
    t=$(time_make_run) || exit 1
    run_times+="$t"$'\n'
done
for ((i = 0; i < runs; i++)); do
    echo "bench: build: make build, $((i + 1)) of $runs" >&2
    t=$(time_make_build) || exit 1
    build_times+="$t"$'\n'
done

median_of() { printf '%s' "$1" | bench_median | awk '{ printf "%.1f", $1 }'; }
run_median=$(median_of "$run_times")
build_median=$(median_of "$build_times")
echo "bench: build: make run took $(printf '%s' "$run_times" | sort -g | tr '\n' ' ')s;" \
    "make build $(printf '%s' "$build_times" | sort -g | tr '\n' ' ')s" >&2
bench_row build '`make run` to the first screen, fresh clone, 2 cores' "$run_median s" \
    "the goal: $goal s" "$goal s" "$(bench_ratio_text "$(awk -v t="$run_median" -v g="$goal" \
    'BEGIN { print t / g }')")" '≤ 1.00'
bench_row build '`make build` (programs and tests), fresh clone, 2 cores' "$build_median s" \
    "the goal of \`make run\`: $goal s" "$goal s" "$(bench_ratio_text "$(awk -v t="$build_median" \
    -v g="$goal" 'BEGIN { print t / g }')")" info
