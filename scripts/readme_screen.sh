#!/usr/bin/env bash
# The screen of MIV that README.md shows, captured from the real program: the quick start's
# conversion (INDEX, I, Enter on "inches »» centimetres", 12, Enter) in a private tmux at
# 80 x 25, in a fresh folder holding the built tables.
#   scripts/readme_screen.sh           print the screen
#   scripts/readme_screen.sh --update  write it into README.md between its screen markers
#   scripts/readme_screen.sh --check   fail when README.md shows another screen
# BUILD names the build folder (default: build). Without tmux it ends with status 77.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$here/build}"
readme="$here/README.md"
start_marker='<!-- screen: scripts/readme_screen.sh -->'
end_marker='<!-- end of screen -->'
mode="${1:-}"

command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 77; }
[ -x "$build/bin/miv" ] && [ -d "$build/data" ] || {
    echo "no built miv and data in $build (make build-run)" >&2
    exit 1
}

work="$(mktemp -d "${TMPDIR:-/tmp}/miv-readme-XXXXXX")"
socket="miv-readme-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
source "$here/scripts/work_folder.sh"
cleanup() {
    t kill-server >/dev/null 2>&1 || true
    remove_work_folder "$work"
}
trap cleanup EXIT
cp "$build"/data/* "$work/"

t new-session -d -s readme -x 80 -y 25 -c "$work" \
    "env -i HOME=$work PATH=$PATH TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $build/bin/miv --here /N; sleep 60"
t set-option -t readme status off >/dev/null
screen() { t capture-pane -p -t readme; }
wait_for() {
    local deadline=$((SECONDS + 10))
    until grep -qF -- "$1" <<<"$(screen)"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "miv never showed: $1" >&2; screen >&2; exit 1; }
        sleep 0.05
    done
}
wait_for "INDEX  FILES  REFER"
t send-keys -t readme i
wait_for "A B C D E F G H I J"
t send-keys -t readme i
wait_for "inches »» centimetres"
t send-keys -t readme Enter
wait_for "From │ inches"
t send-keys -t readme -l 12
t send-keys -t readme Enter
wait_for "30.48"
captured="$(screen | sed 's/[[:space:]]*$//')"
t send-keys -t readme Escape Escape e

block="$(printf '%s\n```text\n%s\n```\n%s' "$start_marker" "$captured" "$end_marker")"
case "$mode" in
"") echo "$captured" ;;
--update | --check)
    grep -qxF "$start_marker" "$readme" && grep -qxF "$end_marker" "$readme" || {
        echo "README.md has no screen markers" >&2
        exit 1
    }
    updated="$(awk -v start="$start_marker" -v end="$end_marker" -v block="$block" '
        $0 == start { print block; skipping = 1; next }
        $0 == end { skipping = 0; next }
        !skipping { print }' "$readme")"
    if [ "$mode" = --update ]; then
        printf '%s\n' "$updated" >"$readme"
    elif [ "$updated" != "$(cat "$readme")" ]; then
        echo "README.md shows another screen than miv does now; run scripts/readme_screen.sh --update" >&2
        diff <(cat "$readme") <(printf '%s\n' "$updated") >&2 || true
        exit 1
    fi
    ;;
*)
    echo "usage: $0 [--update|--check]" >&2
    exit 2
    ;;
esac
