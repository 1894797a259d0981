#!/usr/bin/env bash
# The terminal layer on a real terminal: the probe program (the screen model, the presenter and
# the key decoder alone) in the pane, 80 x 25.
source "$SRC/tests/e2e/lib.sh"

# The probe from a cleared screen, with optional environment assignments in front.
probe() {
    run_in_shell clear
    wait_gone 'terminal_probe'
    run_in_shell "$* $BIN/terminal_probe"
    wait_for 'ready'
}

# The shell's line mode is back: canonical input and echo.
terminal_is_sane() {
    run_in_shell clear
    run_in_shell "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' , ; echo"
    wait_for 'icanon,echo,'
}

start_shell SHELL=/bin/bash
probe

# Frames, glyphs and the bottom-right cell.
wait_for '┌───────┐'
wait_for '│ »√÷π° │'
[[ $(screen_text | sed -n 25p) == *'end!!!' ]] || fail "last row"

# Colors: light yellow on blue, then blinking light red on black.
expect_color 7 1 "14 on 1"
expect_color 7 2 "14 on 1"
expect_color 7 3 "28 on 0"
expect_color 7 5 "7 on 0"

# Keys as tmux sends them, including Esc alone, Esc right before a letter, Ctrl+F1 as Alt+F1.
send_keys F1 S-F5 C-F1 M-F2 F10 S-F10 C-F10
wait_for 'keys: 0;59 0;88 0;104 0;105 0;68 0;93 0;113'
send_keys z Home End PPage NPage IC DC Up Down Left Right Enter BSpace Tab
wait_for 'keys: 0;71 0;79 0;73 0;81 0;82 0;83 0;72 0;80 0;75 0;77 13 8 9'
send_keys z Escape
wait_for 'keys: 27'
send_keys Escape e
wait_for 'keys: 27 27 101'

# One key costs one small update: only the changed cells go out, not the whole screen.
send_keys z
wait_gone 'keys: 27'
e2e_tmux pipe-pane -t "$E2E_TARGET" -o "cat > '$WORK/update.bytes'"
send_keys F3
wait_for 'keys: 0;61'
poll_until "$E2E_TIMEOUT" "no update reached the terminal" test -s "$WORK/update.bytes"
e2e_tmux pipe-pane -t "$E2E_TARGET"
bytes=$(wc -c <"$WORK/update.bytes")
((bytes > 0 && bytes < 300)) || fail "one key sent $bytes bytes to the terminal"

# Too small: the notice, keys dropped meanwhile; large enough again: the screen is back.
resize_pane 80 20
wait_for 'MIV needs a window of 80 x 25.'
wait_for 'This one is 80 x 20.'
send_keys x
resize_pane 100 30
wait_for '│ »√÷π° │'
# In the middle of the larger pane: 2 rows above it, 10 columns to its left.
[[ $(screen_text | sed -n 3p) == '          ┌───────┐' ]] || fail "screen in the middle"
[[ -z $(screen_text | head -2 | tr -d ' ') ]] || fail "rows above the screen"
[[ $(screen_text) != *' 120'* ]] || fail "a key typed on the notice was delivered"
resize_pane 80 25

# The shell: bash ends on EXIT, and the screen is repainted.
send_keys s
wait_for 'type EXIT to return'
run_in_shell EXIT
wait_for 'back from shell'
wait_for '│ »√÷π° │'

# Normal end: the shell prompt is back with its line mode, nothing of the screen left over.
send_keys q
wait_for 'probe done'
wait_gone '»√÷π°'
terminal_is_sane

# SIGTERM is answered through the program's own way out.
probe
kill -TERM "$(cat "$WORK/probe.pid")"
wait_for 'terminated by signal 15'
terminal_is_sane

# Ctrl+C stays a signal and takes the same way out.
probe
send_keys C-c
wait_for 'terminated by signal 2'
terminal_is_sane

# A crash still gives the terminal back.
probe
send_keys c
wait_gone 'ready'
terminal_is_sane

# The fatal stop's lines stay visible on the normal terminal.
probe
send_keys f
wait_for 'Error > probe stop'
wait_for 'The max is 250.'
terminal_is_sane

# PLAX: without it nothing happens; with plax.cfg and ./PLAX it replaces the program.
probe
send_keys p
wait_for 'plax not started'
touch "$WORK/PLAX.CFG"
printf '#!/bin/sh\necho "plax is running"\n' >"$WORK/PLAX"
chmod +x "$WORK/PLAX"
send_keys p
wait_for 'plax is running'
terminal_is_sane

# A locale without UTF-8: frames through the line-drawing set, other glyphs as ASCII.
# tmux keeps line-drawing cells as their VT100 letters marked with the alternate set (SO ... SI).
probe LC_ALL=C LANG=C
screen="$(screen_escapes)"
[[ $screen == *$'\x0elqqqqqqqk\x0f'* ]] || fail "frame in the line-drawing set: $(cat -v <<<"$screen")"
[[ $screen == *$'\x0ex\x0f >V/\x0e{f\x0f \x0ex\x0f'* ]] || fail "ASCII look-alikes"
send_keys q
wait_for 'probe done'

# TERM=xterm has 8 colors and 64 pairs: light text through bold, every pair still distinct.
probe TERM=xterm
expect_color 7 1 "14 on 1"
expect_color 7 3 "28 on 0"
send_keys q
wait_for 'probe done'

# An unknown TERM still works (one that cannot place the cursor is refused: miv_screen_size).
probe TERM=no-such-terminal
wait_for '│ »√÷π° │'
send_keys F2
wait_for 'keys: 0;60'
send_keys q
wait_for 'probe done'

# SYSTEM with a POSIX sh as the user's shell.
stop_shell
start_shell SHELL=/bin/sh
probe
send_keys s
wait_for 'type EXIT to return'
run_in_shell EXIT
wait_for 'back from shell'
send_keys q
wait_for 'probe done'
pass
