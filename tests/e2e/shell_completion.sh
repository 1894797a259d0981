# Shell completion as installed: in bash (and zsh and fish where they are installed) Tab after
# miv -c VALUE completes a unit's name or symbol from what `miv --units all` knows (from `miv
# --list` for a miv without it), and an option from what the program's --help names.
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
complete_line "miv -c 1 Lsu" "miv -c 1 Lsun"
complete_line "miv -c 2 mi to kilom" "miv -c 2 mi to kilometres"
complete_line "miv --tab" "miv --table"
complete_line "miv --table kitc" "miv --table kitchen.dat"
complete_line "mivdat --vers" "mivdat --version"

# zsh in the same pane, in place of bash, with the installed folder first on its fpath.
if command -v zsh >/dev/null; then
    run_in_shell "exec env PS1='$E2E_PROMPT ' zsh -f"
    ready "fpath=($share/zsh/vendor-completions \$fpath); autoload -U compinit; compinit -u -D"
    complete_line "miv -c 1 kilom" "miv -c 1 kilometres"
    complete_line "miv -c 1 tT" "miv -c 1 tTNT"
    complete_line "quordell --vers" "quordell --version"
fi
stop_shell

if command -v fish >/dev/null; then
    said="$(cd "$WORK/empty" && env -i HOME="$WORK" PATH="$bin:$PATH" XDG_DATA_DIRS="$share" \
        fish -c 'complete -C "miv -c 1 kilom"; complete -C "miv -c 1 Lsu"; complete -C "topgen --vers"')"
    [ "$said" = "$(printf 'kilometres\nLsun\n--version')" ] || fail "fish offers: $said"
fi

# What bash offers for the last of WORDS, called as its loader calls the installed function,
# with the folders of PATH_FIRST ahead of the installed miv.
offers() {
    local path_first="$1"
    shift
    (cd "$WORK/empty" && PATH="$path_first$bin:$PATH" bash -c \
        'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _miv; echo "${COMPREPLY[*]}"' \
        "$share/bash-completion/completions/miv" "$@")
}
# Names in any letter case, symbols only in their own; nothing that the shell would take as a
# quote (the symbols " and ' of inches and feet).
while IFS='|' read -r typed expected; do
    said="$(offers "" miv -c 1 "$typed")"
    [ "$said" = "$expected" ] || fail "bash offers for '$typed': '$said', not '$expected'"
done <<'CASES'
KILOM|kilometres
Lsu|Lsun
lsu|
mA|mAh masses maxwells
kc|kcal
CASES
case "$(offers "" miv -c 1 "")" in *[\"\']*) fail "bash offers a quote" ;; esac

# A miv from before --units all: the names of its tables' units, from --list.
mkdir "$WORK/old"
cat >"$WORK/old/miv" <<'OLD'
#!/bin/sh
[ "$1" = --list ] || { echo "miv: unknown option '$1'" >&2; exit 2; }
printf 'kilometres\tmiles (statute)\t0.621371\tlength\tmetric.dat\n'
OLD
chmod +x "$WORK/old/miv"
said="$(offers "$WORK/old:" miv -c 1 st)"
[ "$said" = statute ] || fail "bash offers from an older miv: '$said'"
pass
