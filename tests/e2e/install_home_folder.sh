# `make install` into a DESTDIR and into a PREFIX puts every file where it belongs; the installed
# miv started in an empty folder works in the user's MIV folder, made and seeded on the first
# start and never reseeded; a folder with its own files is used as it is; the build tree's miv
# keeps to the current folder.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"

# The files an install must hold, relative to its prefix.
expected_files() {
    printf '%s\n' bin/miv bin/quordell bin/mivdat bin/topgen \
        share/man/man1/miv.1 share/man/man1/quordell.1 share/man/man1/mivdat.1 \
        share/man/man1/topgen.1
    (cd "$DATA" && ls) | sed 's|^|share/miv/|'
}
expect_install() {
    local root="$1" listing
    listing="$(cd "$root" && find . -type f | sed 's|^\./||' | sort)"
    [ "$listing" = "$(expected_files | sort)" ] ||
        fail "installed in $root: $(diff <(expected_files | sort) <(echo "$listing"))"
    for file in $(cd "$DATA" && ls); do
        cmp -s "$DATA/$file" "$root/share/miv/$file" || fail "$root/share/miv/$file differs"
    done
}

DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
    fail "install into DESTDIR: $(cat "$WORK/install.log")"
expect_install "$WORK/stage/usr"
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "install into PREFIX: $(cat "$WORK/install.log")"
expect_install "$WORK/prefix"
installed="$WORK/prefix/bin/miv"

# --help names the folder and why, without making it; the staged copy finds its own files.
mkdir "$WORK/empty"
help="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$WORK/home" \
    "$WORK/stage/usr/bin/miv" --help)"
grep -qF "Now: $WORK/home/.local/share/miv (~/.local/share/miv)," <<<"$help" || fail "help: $help"
grep -qF "shipped files of $WORK/stage/usr/share/miv." <<<"$help" || fail "help: $help"
[ ! -e "$WORK/home" ] || fail "--help made the MIV folder"

home="$WORK/xdg/miv"
start_shell
run_in_shell "cd $WORK/empty && XDG_DATA_HOME=$WORK/xdg $installed /N"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ METRIC  │"
send_keys e
wait_for "$E2E_PROMPT"
[ -z "$(ls -A "$WORK/empty")" ] || fail "written into the empty folder: $(ls -A "$WORK/empty")"
for file in $(cd "$DATA" && ls); do
    cmp -s "$DATA/$file" "$home/$file" || fail "$home/$file is not the shipped one"
done
[ -f "$home/miv.cfg" ] && [ -f "$home/mem.tmp" ] || fail "no miv.cfg or mem.tmp in $home"

# A second start neither brings back a removed file nor replaces one of the user's.
rm "$home/science.dat"
banner_rule="$(printf '%80s' '' | tr ' ' '#')"
{ for _ in $(seq 24); do printf '%s\r\n' "$banner_rule"; done; } >"$home/miv.ban"
run_in_shell "clear; XDG_DATA_HOME=$WORK/xdg $installed"
wait_row 24 "$banner_rule"
send_keys x
wait_for " MIV 1.4 "
send_keys e
wait_for "$E2E_PROMPT"
[ ! -e "$home/science.dat" ] || fail "the MIV folder was seeded again"
[ -z "$(ls -A "$WORK/empty")" ] || fail "written into the empty folder: $(ls -A "$WORK/empty")"

# MIV_HOME comes first.
run_in_shell "clear; MIV_HOME=$WORK/own-home XDG_DATA_HOME=$WORK/xdg $installed /N"
wait_for " MIV 1.4 "
send_keys e
wait_for "$E2E_PROMPT"
[ -f "$WORK/own-home/metric.dat" ] && [ -f "$WORK/own-home/miv.cfg" ] || fail "MIV_HOME not seeded"

# A folder with its own miv.cfg, or with a table alone, is used as it is.
mkdir "$WORK/with-cfg" "$WORK/with-table"
printf 'STARTUP DATA FILE = KITCHEN.DAT\r\n' >"$WORK/with-cfg/miv.cfg"
cp "$DATA/kitchen.dat" "$WORK/with-table/KITCHEN.DAT"
run_in_shell "clear; cd $WORK/with-cfg && XDG_DATA_HOME=$WORK/xdg2 $installed /N"
wait_row 2 "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT ││ KITCHEN │"
send_keys e
wait_for "$E2E_PROMPT"
[ -f "$WORK/with-cfg/mem.tmp" ] || fail "no mem.tmp beside its own miv.cfg"
run_in_shell "clear; cd $WORK/with-table && XDG_DATA_HOME=$WORK/xdg2 $installed /N"
wait_for " MIV 1.4 "
send_keys e
wait_for "$E2E_PROMPT"
[ -f "$WORK/with-table/miv.cfg" ] || fail "no miv.cfg beside the table"
[ ! -e "$WORK/xdg2" ] || fail "a MIV folder was made for a folder with its own files"

# The build tree's miv works in an empty folder as it always has.
mkdir "$WORK/empty2"
run_in_shell "clear; cd $WORK/empty2 && XDG_DATA_HOME=$WORK/xdg3 $BIN/miv /N"
wait_for " MIV 1.4 "
send_keys e
wait_for "$E2E_PROMPT"
[ -f "$WORK/empty2/miv.cfg" ] || fail "the build tree's miv wrote no miv.cfg where it started"
[ ! -e "$WORK/xdg3" ] || fail "the build tree's miv made a MIV folder"
pass
