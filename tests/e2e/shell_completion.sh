# Shell completion as installed: in bash (and zsh and fish where they are installed) Tab after
# miv -c VALUE completes a unit from what `miv --list` knows, and an option from what the
# program's --help names.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"
[ -f /usr/share/bash-completion/bash_completion ] || skip "bash-completion is not installed"

stage="$WORK/stage"
DESTDIR="$stage" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
    fail "install: $(cat "$WORK/install.log")"
share="$stage/usr/share"
for program in miv quordell mivdat topgen; do
    [ -f "$share/bash-completion/completions/$program" ] || fail "no bash completion for $program"
    [ -f "$share/fish/vendor_completions.d/$program.fish" ] || fail "no fish completion for $program"
done
[ -f "$share/zsh/vendor-completions/_miv" ] || fail "no zsh completion"
bin="$stage/usr/bin"
mkdir "$WORK/empty"

# Types LINE, presses Tab and waits for the line to read COMPLETED; then clears the line.
complete_line() {
    type_text "$1"
    send_keys Tab
    wait_for "$2"
    send_keys C-u
    wait_gone "$2"
}

# bash finds the file through its loader, by the command's name, in XDG_DATA_DIRS.
start_shell "PATH=$bin:$PATH" "XDG_DATA_DIRS=$share"
# Keys typed before the shell has read the completion would meet plain readline: the shell says
# when it is ready, in words the typed line does not hold.
ready() {
    run_in_shell "$1; clear; echo ready \$((6 * 7))"
    wait_for "ready 42"
}
ready "source /usr/share/bash-completion/bash_completion; cd $WORK/empty"
complete_line "miv -c 1 kilom" "miv -c 1 kilometres"
complete_line "miv -c 2 mi to kilom" "miv -c 2 mi to kilometres"
complete_line "miv --tab" "miv --table"
complete_line "miv --table kitc" "miv --table kitchen.dat"
complete_line "mivdat --vers" "mivdat --version"

# zsh in the same pane, in place of bash, with the installed folder first on its fpath.
if command -v zsh >/dev/null; then
    run_in_shell "exec env PS1='$E2E_PROMPT ' zsh -f"
    ready "fpath=($share/zsh/vendor-completions \$fpath); autoload -U compinit; compinit -u -D"
    complete_line "miv -c 1 kilom" "miv -c 1 kilometres"
    complete_line "quordell --vers" "quordell --version"
fi
stop_shell

if command -v fish >/dev/null; then
    said="$(cd "$WORK/empty" && env -i HOME="$WORK" PATH="$bin:$PATH" XDG_DATA_DIRS="$share" \
        fish -c 'complete -C "miv -c 1 kilom"; complete -C "topgen --vers"')"
    [ "$said" = "$(printf 'kilometres\n--version')" ] || fail "fish offers: $said"
fi
pass
