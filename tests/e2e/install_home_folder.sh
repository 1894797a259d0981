# `make install` into a DESTDIR and into a PREFIX puts every file where it belongs (taking it
# away again is install_uninstall.sh's). The installed miv writes only in its MIV folder: the
# current folder when it holds miv.cfg or with --here, else an existing MIV_HOME, else its own
# folder in the user's data folder, made there and nowhere else. It reads the shipped tables in place, a user's own table of the same name wins,
# and unchanged copies an earlier version seeded are dropped. The build tree's miv keeps to the
# current folder.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"

# The files an install must hold, relative to its prefix, with zsh's folder $1.
expected_files() {
    printf '%s\n' bin/miv bin/quordell bin/mivdat bin/topgen \
        share/man/man1/miv.1 share/man/man1/quordell.1 share/man/man1/mivdat.1 \
        share/man/man1/topgen.1 share/zsh/$1/_miv
    printf 'share/bash-completion/completions/%s\n' miv quordell mivdat topgen
    printf 'share/fish/vendor_completions.d/%s.fish\n' miv quordell mivdat topgen
    (cd "$DATA" && ls) | sed 's|^|share/miv/|'
}
# zsh reads vendor-completions under /usr, site-functions under any other prefix.
expect_install() {
    local root="$1" zsh="$2" listing
    listing="$(cd "$root" && find . -type f | sed 's|^\./||' | sort)"
    [ "$listing" = "$(expected_files "$zsh" | sort)" ] ||
        fail "installed in $root: $(diff <(expected_files "$zsh" | sort) <(echo "$listing"))"
    for file in $(cd "$DATA" && ls); do
        cmp -s "$DATA/$file" "$root/share/miv/$file" || fail "$root/share/miv/$file differs"
    done
}
# The folder holds exactly these names.
expect_folder() {
    local folder="$1" listing
    shift
    listing="$(ls -A "$folder" | tr '\n' ' ')"
    [ "$listing" = "$*${*:+ }" ] || fail "$folder holds [$listing], not [$*]"
}
# The first conversion of a letter's list in a built table, as the list shows it.
first_entry() {
    awk -v letter="$2" 'toupper(substr($0, 1, 1)) == toupper(letter) {
        from = substr($0, 1, 35); to = substr($0, 36, 35)
        sub(/ +$/, "", from); sub(/ +$/, "", to)
        print from " »» " to; exit }' "$DATA/$1"
}
quit_miv() {
    send_keys e
    wait_for "$E2E_PROMPT"
}

DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
    fail "install into DESTDIR: $(cat "$WORK/install.log")"
expect_install "$WORK/stage/usr" vendor-completions
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "install into PREFIX: $(cat "$WORK/install.log")"
expect_install "$WORK/prefix" site-functions
installed="$WORK/prefix/bin/miv"
shipped="$WORK/prefix/share/miv"

# --help names the folder and why, without making it; the staged copy finds its own files.
mkdir -p "$WORK/empty" "$WORK/home/.local/share"
help="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$WORK/home" \
    "$WORK/stage/usr/bin/miv" --help)"
grep -qF "Now: $WORK/home/.local/share/miv" <<<"$help" || fail "help: $help"
grep -qF "(~/.local/share/miv, as the current folder holds no miv.cfg)." <<<"$help" ||
    fail "help: $help"
grep -qF "Shipped tables, read-only: $WORK/stage/usr/share/miv" <<<"$help" || fail "help: $help"
expect_folder "$WORK/home/.local/share"

# No folder is made but MIV's own, and MIV_HOME must exist: a message and no screen.
expect_refusal() {
    local status="$1" message="$2"
    shift 2
    local out
    set +e
    out="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME "$@" "$installed" /N 2>&1 </dev/null)"
    local got=$?
    set -e
    [ "$got" = "$status" ] || fail "$* gave status $got: $out"
    grep -qF -- "$message" <<<"$out" || fail "$*: $out"
}
expect_refusal 1 "miv: HOME ($WORK/nohome) is not a folder; start miv with --here or MIV_HOME" HOME="$WORK/nohome"
expect_refusal 1 "XDG_DATA_HOME ($WORK/no/xdg) is not a folder, nor is $WORK/no above it" \
    HOME="$WORK/home" XDG_DATA_HOME="$WORK/no/xdg"
expect_refusal 2 "miv: MIV_HOME (rel/x) names no folder" HOME="$WORK/home" MIV_HOME=rel/x
expect_refusal 2 "MIV_HOME ($WORK/gone) names no folder" HOME="$WORK/home" MIV_HOME="$WORK/gone"
[ ! -e "$WORK/nohome" ] && [ ! -e "$WORK/no" ] && [ ! -e "$WORK/gone" ] || fail "a folder was made"
expect_folder "$WORK/empty"

# A new account, without ~/.local: the first start makes ~/.local, ~/.local/share (for the user
# alone) and MIV's folder in it; a missing XDG_DATA_HOME is made the same way, nothing above it.
mkdir "$WORK/fresh"
help="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$WORK/fresh" "$installed" --help)"
grep -qF "Now: $WORK/fresh/.local/share/miv" <<<"$help" || fail "help: $help"
expect_folder "$WORK/fresh"
start_shell
run_in_shell "cd $WORK/empty && HOME=$WORK/fresh $installed /N"
wait_for "INDEX  FILES  REFER"
quit_miv
run_in_shell "clear; cd $WORK/empty && XDG_DATA_HOME=$WORK/newxdg $installed /N"
wait_for "INDEX  FILES  REFER"
quit_miv
stop_shell
for folder in fresh/.local fresh/.local/share newxdg; do
    [ "$(stat -c %a "$WORK/$folder")" = 700 ] || fail "$folder: mode $(stat -c %a "$WORK/$folder")"
done
expect_folder "$WORK/fresh" .local
expect_folder "$WORK/fresh/.local" share
expect_folder "$WORK/fresh/.local/share/miv" mem.tmp miv.cfg miv.lck
expect_folder "$WORK/newxdg/miv" mem.tmp miv.cfg miv.lck
expect_folder "$WORK/empty"

# In an empty folder: MIV's own folder, made with nothing but the user's files in it.
mkdir "$WORK/xdg"
home="$WORK/xdg/miv"
start_shell
run_in_shell "cd $WORK/empty && XDG_DATA_HOME=$WORK/xdg $installed /N"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ METRIC    │"
send_keys c
wait_for "$(first_entry metric.dat c)"
send_keys Escape
wait_for "INDEX  FILES  REFER"
quit_miv
expect_folder "$WORK/empty"
expect_folder "$home" mem.tmp miv.cfg miv.lck

# The user's own tables beside the shipped ones; one named as a shipped table wins over it, with
# its own index. AUTO INDEX works on the user's tables only.
cp "$DATA/kitchen.dat" "$home/mine.dat"
cp "$DATA/kitchen.ndx" "$home/mine.ndx"
cp "$DATA/kitchen.dat" "$home/METRIC.DAT"
cp "$DATA/kitchen.ndx" "$home/METRIC.NDX"
sed -i 's/^AUTO INDEX = .*/AUTO INDEX = ON\r/' "$home/miv.cfg"
run_in_shell "clear; XDG_DATA_HOME=$WORK/xdg $installed /N"
wait_for "INDEX  FILES  REFER"
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ METRIC    │"
send_keys c
wait_for "$(first_entry kitchen.dat c)"
expect_screen_lacks "$(first_entry metric.dat c)"
expect_screen_has "AUTO INDEX"
send_keys Escape
wait_for "INDEX  FILES  REFER"
send_keys f
wait_for "│Install New Files│"
row=5
for name in $({ (cd "$DATA" && ls -- *.dat) | sed 's/\.dat$//' | tr a-z A-Z; echo MINE; } | sort -u); do
    expect_row "$row" "$(printf '                  │%-17s│' "$name")"
    [ "$name" = KITCHEN ] && kitchen_row="$row"
    row=$((row + 1))
done
expect_row "$row" "                  │Install New Files│"
for ((row = 5; row < kitchen_row; ++row)); do send_keys Down; done
send_keys Enter
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ KITCHEN │"
send_keys i
wait_for "│ INDEX    ││ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ││ KITCHEN   │"
send_keys c
wait_for "$(first_entry kitchen.dat c)"
expect_screen_lacks "AUTO INDEX"
send_keys Escape
wait_for "INDEX  FILES  REFER"
send_keys r
wait_gone "INDEX  FILES  REFER"
send_keys Escape
wait_for "INDEX  FILES  REFER"
quit_miv
expect_install "$WORK/prefix" site-functions
expect_folder "$WORK/empty"
expect_folder "$home" METRIC.DAT METRIC.NDX dir.tmp mem.tmp mine.dat mine.ndx miv.cfg miv.lck

# A missing table is said with the folder it belongs in.
sed -i 's/^STARTUP DATA FILE = .*/STARTUP DATA FILE = GONE.DAT\r/' "$home/miv.cfg"
run_in_shell "clear; XDG_DATA_HOME=$WORK/xdg $installed /N"
wait_for "INDEX  FILES  REFER"
send_keys i
wait_for "file missing: GONE.DAT .. put it in ~/xdg/miv"
send_keys x
wait_gone "file missing"
quit_miv

# Copies an earlier version seeded: the unchanged ones go, a changed table stays with its index.
old="$WORK/old/miv"
mkdir -p "$old"
cp "$DATA"/* "$old/"
printf 'my own line\r\n' >>"$old/science.ndx"
run_in_shell "clear; XDG_DATA_HOME=$WORK/old $installed /N"
wait_for "INDEX  FILES  REFER"
quit_miv
expect_folder "$old" mem.tmp miv.cfg miv.lck science.dat science.ndx

# MIV_HOME, relative to the start folder, and a folder that is already an MIV folder are used as
# they are; a folder with a table alone is not, unless --here asks for it.
mkdir "$WORK/empty/own" "$WORK/with-cfg" "$WORK/with-table"
run_in_shell "clear; cd $WORK/empty && MIV_HOME=own XDG_DATA_HOME=$WORK/xdg2 $installed /N"
wait_for "INDEX  FILES  REFER"
quit_miv
expect_folder "$WORK/empty/own" mem.tmp miv.cfg miv.lck
printf 'STARTUP DATA FILE = KITCHEN.DAT\r\n' >"$WORK/with-cfg/miv.cfg"
cp "$DATA/kitchen.dat" "$WORK/with-table/KITCHEN.DAT"
run_in_shell "clear; cd $WORK/with-cfg && XDG_DATA_HOME=$WORK/xdg2 $installed /N"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ KITCHEN │"
quit_miv
expect_folder "$WORK/with-cfg" mem.tmp miv.cfg miv.lck
mkdir "$WORK/xdg2"
run_in_shell "clear; cd $WORK/with-table && XDG_DATA_HOME=$WORK/xdg2 $installed /N"
wait_for "INDEX  FILES  REFER"
quit_miv
expect_folder "$WORK/with-table" KITCHEN.DAT
expect_folder "$WORK/xdg2/miv" mem.tmp miv.cfg miv.lck
run_in_shell "clear; cd $WORK/with-table && XDG_DATA_HOME=$WORK/xdg2 $installed --here /N"
wait_for "INDEX  FILES  REFER"
quit_miv
expect_folder "$WORK/with-table" KITCHEN.DAT mem.tmp miv.cfg miv.lck

# The build tree's miv works in an empty folder as it always has.
mkdir "$WORK/empty2"
run_in_shell "clear; cd $WORK/empty2 && XDG_DATA_HOME=$WORK/xdg3 $BIN/miv /N"
wait_for " MIV 1.4 "
quit_miv
[ -f "$WORK/empty2/miv.cfg" ] || fail "the build tree's miv wrote no miv.cfg where it started"
[ ! -e "$WORK/xdg3" ] || fail "the build tree's miv made a MIV folder"
pass
