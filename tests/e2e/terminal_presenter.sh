#!/usr/bin/env bash
# The terminal layer on a real terminal: the probe program in a private tmux server, 80 x 25.
# Every wait polls the pane with a deadline.
set -euo pipefail

WORK=$(mktemp -d)
SERVERS=("miv-$$-terminal" "miv-$$-terminal-sh")
T=(tmux -L "${SERVERS[0]}" -f /dev/null)
cleanup() {
    for server in "${SERVERS[@]}"; do tmux -L "$server" kill-server 2>/dev/null || true; done
    rm -rf "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- pane:" >&2
    "${T[@]}" capture-pane -p >&2 || true
    exit 1
}

# wait_for TEXT [not]: until the pane shows TEXT (or no longer shows it), 10 s at most.
wait_for() {
    local text=$1 negate=${2:-} deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        if "${T[@]}" capture-pane -p | grep -qF -- "$text"; then
            [[ -z $negate ]] && return 0
        else
            [[ -n $negate ]] && return 0
        fi
        sleep 0.05
    done
    fail "waited for ${negate:+no }'$text'"
}

start_shell() {  # a plain shell in the pane, with a prompt we can wait for
    "${T[@]}" new-session -d -x 80 -y 25 -c "$WORK" \
        "env -i HOME=$WORK HISTFILE=/dev/null PATH=/usr/bin:/bin TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 \
         SHELL=$1 PS1='PROMPT\$ ' bash --norc --noprofile"
    wait_for 'PROMPT$'
}

run() { "${T[@]}" send-keys -l "$*"; "${T[@]}" send-keys Enter; }

probe() {  # starts the probe with optional environment assignments
    run clear
    wait_for 'terminal_probe' not
    run "$@" "$BIN/terminal_probe"
    wait_for 'ready'
}

terminal_is_sane() {  # the shell's line mode is back: canonical input and echo
    run clear
    run "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' , ; echo"
    wait_for 'icanon,echo,'
}

start_shell /bin/bash
probe

# Frames, glyphs and the bottom-right cell.
wait_for '┌───────┐'
wait_for '│ »√÷π° │'
screen=$("${T[@]}" capture-pane -p)
[[ $(sed -n 25p <<<"$screen") == *'end!!!' ]] || fail "last row"

# Colours: light yellow on blue, then blinking light red on black.
row7=$("${T[@]}" capture-pane -p -e | sed -n 7p)
[[ $row7 == *$'\e[93m\e[44mHI'* ]] || fail "colours of HI: $(cat -v <<<"$row7")"
[[ $row7 == *$'\e[5m'*'BL'* ]] || fail "blink of BL: $(cat -v <<<"$row7")"

# Keys as tmux sends them, including Esc alone, Esc right before a letter, Ctrl+F1 as Alt+F1.
"${T[@]}" send-keys F1 S-F5 C-F1 M-F2 F10 S-F10 C-F10
wait_for 'keys: 0;59 0;88 0;104 0;105 0;68 0;93 0;113'
"${T[@]}" send-keys z Home End PPage NPage IC DC Up Down Left Right Enter BSpace Tab
wait_for 'keys: 0;71 0;79 0;73 0;81 0;82 0;83 0;72 0;80 0;75 0;77 13 8 9'
"${T[@]}" send-keys z Escape
wait_for 'keys: 27'
"${T[@]}" send-keys Escape e
wait_for 'keys: 27 27 101'

# One key costs one small update: only the changed cells go out, not the whole screen.
"${T[@]}" send-keys z
wait_for 'keys: 27' not
"${T[@]}" pipe-pane -o "cat > '$WORK/update.bytes'"
"${T[@]}" send-keys F3
wait_for 'keys: 0;61'
deadline=$((SECONDS + 10))
until [[ -s $WORK/update.bytes ]] || ((SECONDS >= deadline)); do sleep 0.05; done
"${T[@]}" pipe-pane
bytes=$(wc -c <"$WORK/update.bytes")
((bytes > 0 && bytes < 300)) || fail "one key sent $bytes bytes to the terminal"

# Too small: the notice, keys dropped meanwhile; large enough again: the screen is back.
"${T[@]}" resize-window -x 80 -y 20
wait_for 'MIV needs a window of 80 x 25.'
wait_for 'This one is 80 x 20.'
"${T[@]}" send-keys x
"${T[@]}" resize-window -x 100 -y 30
wait_for '│ »√÷π° │'
screen=$("${T[@]}" capture-pane -p)
[[ $(head -1 <<<"$screen") == '┌───────┐' ]] || fail "screen at the top left"
[[ $screen != *' 120'* ]] || fail "a key typed on the notice was delivered"
"${T[@]}" resize-window -x 80 -y 25

# The shell: bash and a POSIX sh both end on EXIT, and the screen is repainted.
"${T[@]}" send-keys s
wait_for 'type EXIT to return'
run EXIT
wait_for 'back from shell'
wait_for '│ »√÷π° │'

# Normal end: the shell prompt is back with its line mode, nothing of the screen left over.
"${T[@]}" send-keys q
wait_for 'probe done'
wait_for '»√÷π°' not
terminal_is_sane

# SIGTERM is answered through the program's own way out.
probe
run_kill() { kill -TERM "$(cat "$WORK/probe.pid")"; }
run_kill
wait_for 'terminated by signal 15'
terminal_is_sane

# Ctrl+C stays a signal and takes the same way out.
probe
"${T[@]}" send-keys C-c
wait_for 'terminated by signal 2'
terminal_is_sane

# A crash still gives the terminal back.
probe
"${T[@]}" send-keys c
wait_for 'ready' not
terminal_is_sane

# The fatal stop's lines stay visible on the normal terminal.
probe
"${T[@]}" send-keys f
wait_for 'Error > probe stop'
wait_for 'The max is 250.'
terminal_is_sane

# PLAX: without it nothing happens; with plax.cfg and ./PLAX it replaces the program.
probe
"${T[@]}" send-keys p
wait_for 'plax not started'
touch "$WORK/PLAX.CFG"
printf '#!/bin/sh\necho "plax is running"\n' >"$WORK/PLAX"
chmod +x "$WORK/PLAX"
"${T[@]}" send-keys p
wait_for 'plax is running'
terminal_is_sane

# A locale without UTF-8: frames through the line-drawing set, other glyphs as ASCII.
# tmux keeps line-drawing cells as their VT100 letters marked with the alternate set (SO ... SI).
probe LC_ALL=C LANG=C
screen=$("${T[@]}" capture-pane -p -e)
[[ $screen == *$'\x0elqqqqqqqk\x0f'* ]] || fail "frame in the line-drawing set: $(cat -v <<<"$screen")"
[[ $screen == *$'\x0ex\x0f >V/\x0e{f\x0f \x0ex\x0f'* ]] || fail "ASCII look-alikes"
"${T[@]}" send-keys q
wait_for 'probe done'

# TERM=xterm has 8 colours and 64 pairs: bright text through bold, every pair still distinct.
probe TERM=xterm
row7=$("${T[@]}" capture-pane -p -e | sed -n 7p)
[[ $row7 == *$'\e[1m\e[33m\e[44mHI'* ]] || fail "8-colour HI: $(cat -v <<<"$row7")"
"${T[@]}" send-keys q
wait_for 'probe done'

# An unknown TERM, or one that cannot place the cursor, still works.
for term in no-such-terminal dumb; do
    probe TERM=$term
    wait_for '│ »√÷π° │'
    "${T[@]}" send-keys F2
    wait_for 'keys: 0;60'
    "${T[@]}" send-keys q
    wait_for 'probe done'
done

# SYSTEM with a POSIX sh as the user's shell, in a second server.
T=(tmux -L "${SERVERS[1]}" -f /dev/null)
start_shell /bin/sh
probe
"${T[@]}" send-keys s
wait_for 'type EXIT to return'
run EXIT
wait_for 'back from shell'
"${T[@]}" send-keys q
wait_for 'probe done'
echo "terminal presenter: ok"
