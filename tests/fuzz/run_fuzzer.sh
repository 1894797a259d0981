#!/usr/bin/env bash
# run_fuzzer.sh BINARY SECONDS SEEDS WORK [MAX_LEN]: fuzzes one target for SECONDS (FUZZ_SECONDS
# overrides) from the seed folder. What it learns stays in WORK/corpus for the next run; a finding
# is kept as WORK/crash-*, leak-*, timeout-* or oom-*, and the run fails. FUZZ_FLAGS adds libFuzzer
# options (for example -runs=10000000); MAX_LEN (FUZZ_MAX_LEN overrides) caps the input size.
set -euo pipefail
seconds=${FUZZ_SECONDS:-$2}
mkdir -p "$4/corpus"
# Absolute paths: the targets that work on files run in a folder of their own.
binary=$(realpath "$1")
seeds=$(realpath "$3")
work=$(realpath "$4")
name=$(basename "$binary")
log="$work/last-run.log"
# The utilities' runs make many small files: a memory file system keeps them fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# Under make test (no FUZZ_SECONDS) each run starts from the same seed, so a test run fails for a
# change in the code and not for the luck of the draw; make fuzz draws a new seed every time.
seed_flag=()
[ -n "${FUZZ_SECONDS:-}" ] || seed_flag=(-seed=1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# shellcheck disable=SC2086
if "$binary" "${seed_flag[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${FUZZ_MAX_LEN:-${5:-4096}}" -artifact_prefix="$work/" -print_final_stats=1 \
    ${FUZZ_FLAGS:-} "$work/corpus" "$seeds" >"$log" 2>&1; then
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "$name: $runs runs in ${took:-$seconds} s, no finding" | tee "$work/last-run.txt"
else
  tail -n 80 "$log"
  echo "$name: FINDING, see $log; the input is kept in $work" | tee "$work/last-run.txt"
  exit 1
fi
