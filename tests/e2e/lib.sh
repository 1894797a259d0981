# Helpers for the journeys: each script sources this file, then drives miv (or a utility) in a
# private tmux server of its own, 80 x 25, in a fresh folder. Every wait polls the screen with a
# deadline; nothing sleeps for a fixed time.
#
#   source "$SRC/tests/e2e/lib.sh"
#   start_shell                 # an interactive shell in the pane, prompt "e2e$"
#   run_in_shell "$BIN/miv /N"  # types a command line and Enter
#   wait_for " MIV 1.4"         # until the text is on the screen
#   start_miv                   # the three above at once: miv /N at its main menu
#   send_keys Right Enter e     # keys by tmux name: F1, S-F5, M-F2, NPage, Escape, ...
#   expect_row 2 "..."          # the row as the user sees it (trailing blanks ignored)
#   expect_color 2 3 "7 on 0"   # the cell's colors as MIV numbers them (text on background)
#
# A journey that cannot run here (no tmux) ends with status 77, which CTest reports as a skip.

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

source "$SRC/scripts/work_folder.sh"
e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    remove_work_folder "$WORK"
}
trap e2e_cleanup EXIT

E2E_SKIP=77
skip() {
    echo "SKIP ($E2E_NAME): $*"
    exit "$E2E_SKIP"
}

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
# program that ends gives the prompt back as a user would see it. NAME=VALUE arguments after the
# size go into the shell's environment (SHELL=/bin/sh, say).
start_shell() {
    local width=80 height=25
    if [[ ${1:-} =~ ^[0-9]+$ ]]; then
        width="$1" height="$2"
        shift 2
    fi
    command -v tmux >/dev/null || skip "tmux is not installed"
    local environment="" assignment
    for assignment in "$@"; do environment+=" $(printf '%q' "$assignment")"; done
    # A server stopped a moment ago (stop_shell) may still be going away: tried again for a while.
    local deadline=$((SECONDS + 5))
    until e2e_tmux new-session -d -s "$E2E_TARGET" -x "$width" -y "$height" -c "$WORK" \
        "env -i HOME=\"$WORK\" HISTFILE=/dev/null PATH=\"$PATH\" TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 \
         PS1='$E2E_PROMPT '$environment bash --norc --noprofile -i" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || skip "tmux cannot open a pane here"
        sleep 0.05
    done
    e2e_tmux set-option -t "$E2E_TARGET" status off >/dev/null
    e2e_tmux set-window-option -t "$E2E_TARGET" window-size manual >/dev/null 2>&1 || true
    e2e_tmux resize-window -t "$E2E_TARGET" -x "$width" -y "$height" >/dev/null 2>&1 || true
    wait_for "$E2E_PROMPT"
}

# Opens miv as the journeys do: "miv /N" on a cleared screen in the pane's shell (started first,
# with any NAME=VALUE arguments in its environment, when no pane is open yet), then waits for
# the main menu: its second row to read ROW exactly when ROW is given (the file box names the
# table), else for its bar.
start_miv() {
    local -a environment=()
    while [[ ${1:-} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
        environment+=("$1")
        shift
    done
    e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null || start_shell "${environment[@]}"
    run_in_shell "clear; $BIN/miv /N"
    if [ $# -gt 0 ]; then wait_row 2 "$1"; else wait_for "INDEX  FILES  REFER"; fi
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

# Ends the pane and its server, so that start_shell can open a new one.
stop_shell() { e2e_tmux kill-server >/dev/null 2>&1 || true; }

screen_text() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
# With the terminal's color escapes.
screen_escapes() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# The colors of the cell at ROW, COLUMN (1-based) as MIV numbers them: "TEXT on BACKGROUND",
# PC colors (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey, 8-15 their
# light forms), the text color plus 16 when it blinks. Read from the escapes the pane shows, so it
# is what the user sees; the terminal's default colors count as 7 on 0.
cell_color() {
    local row="$1" column="$2"
    local -a pc=(0 4 2 6 1 5 3 7)  # ANSI color order to PC order
    local fg=7 bg=0 bold=0 blink=0 line n i cell ch rest params code
    local sgr=$'^\e\\[([0-9;]*)m' other=$'^\e(\\[[0-9;?]*[A-Za-z]|[()][A-Za-z0-9]|.)'
    local -a lines codes
    mapfile -t lines < <(screen_escapes)
    for ((n = 0; n < row; ++n)); do
        line="${lines[n]:-}"
        i=0
        cell=0
        while ((i < ${#line})); do
            ch="${line:i:1}"
            if [[ $ch == $'\e' ]]; then
                rest="${line:i}"
                if [[ $rest =~ $sgr ]]; then
                    params="${BASH_REMATCH[1]}"
                    i=$((i + ${#BASH_REMATCH[0]}))
                    IFS=';' read -ra codes <<<"${params:-0}"
                    local k=0
                    while ((k < ${#codes[@]})); do
                        code="${codes[k]:-0}"
                        case "$code" in
                            0) fg=7 bg=0 bold=0 blink=0 ;;
                            1) bold=1 ;;
                            22) bold=0 ;;
                            5) blink=1 ;;
                            25) blink=0 ;;
                            3[0-7]) fg="${pc[code - 30]}" ;;
                            39) fg=7 ;;
                            4[0-7]) bg="${pc[code - 40]}" ;;
                            49) bg=0 ;;
                            9[0-7]) fg=$((pc[code - 90] + 8)) ;;
                            10[0-7]) bg=$((pc[code - 100] + 8)) ;;
                            38 | 48)  # 38;5;N: N below 16 are the sixteen colors
                                local index="${codes[k + 2]:-0}" value
                                value=$((index < 8 ? pc[index] : index < 16 ? pc[index - 8] + 8 : index))
                                if [ "$code" = 38 ]; then fg=$value; else bg=$value; fi
                                k=$((k + 2))
                                ;;
                        esac
                        k=$((k + 1))
                    done
                    continue
                fi
                [[ $rest =~ $other ]] && i=$((i + ${#BASH_REMATCH[0]})) || i=$((i + 1))
                continue
            fi
            i=$((i + 1))
            [[ $ch == $'\x0e' || $ch == $'\x0f' ]] && continue  # line-drawing set on and off
            cell=$((cell + 1))
            if ((n == row - 1 && cell == column)); then break; fi
        done
    done
    # Bold brightens the eight colors on a terminal that has no more.
    local text=$fg
    ((bold && text < 8)) && text=$((text + 8))
    ((blink)) && text=$((text + 16))
    echo "$text on $bg"
}

# Fails unless the cell at ROW, COLUMN shows the colors ("14 on 1").
expect_color() {
    local have
    have="$(cell_color "$1" "$2")"
    [ "$have" = "$3" ] || fail "cell $1,$2: wanted colors $3, have $have"
}
cell_is() { [ "$(cell_color "$1" "$2")" = "$3" ]; }
# Polls until the cell at ROW, COLUMN shows the colors.
wait_color() {
    poll_until "${4:-$E2E_TIMEOUT}" "cell $1,$2 did not turn $3" cell_is "$1" "$2" "$3"
}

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

# The Debian package of the build folder $BUILD, made in $WORK/package; its path in $deb.
build_deb() {
  (cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/package") >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
  deb="$(ls "$WORK"/package/miv_*.deb)"
}

pass() { echo "ok ($E2E_NAME)"; }
