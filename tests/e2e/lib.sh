# Helpers for the journeys: each script sources this file, then drives miv (or a utility) in a
# private tmux server of its own, 80 x 25, in a fresh folder. Every wait polls the screen with a
# deadline; nothing sleeps for a fixed time.
#
#   source "$SRC/tests/e2e/lib.sh"
#   start_shell                 # an interactive shell in the pane, prompt "e2e$"
#   run_in_shell "$BIN/miv /N"  # types a command line and Enter
#   wait_for " MIV 1.4"         # until the text is on the screen
#   send_keys Right Enter e     # keys by tmux name: F1, S-F5, M-F2, NPage, Escape, ...
#   expect_row 2 "..."          # the row as the user sees it (trailing blanks ignored)

set -euo pipefail

: "${BIN:?BIN must name the folder of the built programs}"
: "${SRC:?SRC must name the source tree}"
DATA="${DATA:-}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

E2E_NAME="$(basename "$0" .sh)"
E2E_SOCKET="miv-$$-$E2E_NAME"
E2E_TARGET="e2e"
E2E_TIMEOUT="${E2E_TIMEOUT:-10}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/miv-e2e-$E2E_NAME-XXXXXX")"
E2E_PROMPT='e2e$'  # the shell prompt as the screen shows it (PS1 adds one blank)

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL ($E2E_NAME): $*" >&2
    if e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null; then
        echo "--- screen ---" >&2
        screen_text >&2 || true
        echo "--------------" >&2
    fi
    exit 1
}

# Copies the built data folder (tables, indexes, reference text, banner) into the work folder.
seed_data() {
    [ -n "$DATA" ] && [ -d "$DATA" ] || fail "no built data folder (DATA=$DATA)"
    cp -R "$DATA"/. "$WORK"/
}

# Starts the pane: a plain interactive bash in $WORK at 80 x 25 (or the size given), so that a
# program that ends gives the prompt back as a user would see it.
start_shell() {
    local width="${1:-80}" height="${2:-25}"
    e2e_tmux new-session -d -s "$E2E_TARGET" -x "$width" -y "$height" -c "$WORK" \
        "env -i HOME=\"$WORK\" HISTFILE=/dev/null PATH=\"$PATH\" TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 \
         PS1='$E2E_PROMPT ' bash --norc --noprofile -i"
    e2e_tmux set-option -t "$E2E_TARGET" status off >/dev/null
    e2e_tmux set-window-option -t "$E2E_TARGET" window-size manual >/dev/null 2>&1 || true
    e2e_tmux resize-window -t "$E2E_TARGET" -x "$width" -y "$height" >/dev/null 2>&1 || true
    wait_for "$E2E_PROMPT"
}

# Types a command line into the shell and presses Enter.
run_in_shell() {
    e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"
    e2e_tmux send-keys -t "$E2E_TARGET" Enter
}

# Keys by tmux name, one argument each (a plain letter is sent as itself).
send_keys() {
    local key
    for key in "$@"; do e2e_tmux send-keys -t "$E2E_TARGET" "$key"; done
}

# Literal text, character by character.
type_text() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

screen_text() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
# With colour escapes, for attribute checks.
screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# One row (1-based) of the screen without its trailing blanks.
screen_row() { screen_text | sed -n "${1}p" | sed 's/[[:space:]]*$//'; }

# Runs the command until it succeeds; fails with the message once limit seconds have passed.
poll_until() {
    local limit="$1" message="$2"
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "after ${limit}s: $message"
        sleep 0.05
    done
}

# The screen is captured whole before grep looks at it: grep -q quitting early must not turn
# into a failed pipe.
screen_has() { grep -qF -- "$1" <<<"$(screen_text)"; }
screen_lacks() { ! screen_has "$1"; }
screen_matches() { grep -qE -- "$1" <<<"$(screen_text)"; }
row_is() { [ "$(screen_row "$1")" = "$2" ]; }

# Polls until TEXT is on the screen; fails after the deadline (seconds, default E2E_TIMEOUT).
wait_for() { poll_until "${2:-$E2E_TIMEOUT}" "waited for: $1" screen_has "$1"; }
# Polls until TEXT is no longer on the screen.
wait_gone() { poll_until "${2:-$E2E_TIMEOUT}" "still on the screen: $1" screen_lacks "$1"; }
# Polls until a line of the screen matches the extended regular expression.
wait_for_match() { poll_until "${2:-$E2E_TIMEOUT}" "no match of: $1" screen_matches "$1"; }
# Polls until row N reads TEXT exactly (trailing blanks ignored).
wait_row() {
    poll_until "${3:-$E2E_TIMEOUT}" "row $1 is not [$2]" row_is "$1" "$2"
}

expect_row() {
    local row="$1" text="$2" have
    have="$(screen_row "$row")"
    [ "$have" = "$text" ] || fail "row $row: wanted [$text], have [$have]"
}

expect_screen_has() { screen_has "$1" || fail "not on the screen: $1"; }
expect_screen_lacks() { screen_lacks "$1" || fail "still on the screen: $1"; }

# After a program has ended in the shell: asks the shell for its exit status; sets LAST_STATUS.
LAST_STATUS=""
read_exit_status() {
    run_in_shell 'echo "exit-status-$?-"'
    wait_for_match 'exit-status-[0-9]+-'
    LAST_STATUS="$(screen_text | grep -oE 'exit-status-[0-9]+-' | tail -1 | tr -dc 0-9)"
}

resize_pane() { e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

pass() { echo "ok ($E2E_NAME)"; }
