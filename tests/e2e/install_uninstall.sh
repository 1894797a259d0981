# `make uninstall` takes away what `make install` wrote and nothing else. A staged install
# (DESTDIR) is undone in the stage, never at the same paths outside it, where another copy (a
# package's, say) may live; a file changed since the install is left and named; the folders
# the install made go once empty.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"

record="$WORK/record/installed-files.txt"
install_into() {
    PREFIX="$1" DESTDIR="${2:-}" bash "$SRC/scripts/install.sh" "$BUILD" "$record" \
        >"$WORK/install.log" 2>&1 || fail "install: $(cat "$WORK/install.log")"
}
uninstall() {
    make -s -C "$SRC" uninstall BUILD="$WORK/record" >"$WORK/uninstall.log" 2>&1 ||
        fail "make uninstall: $(cat "$WORK/uninstall.log")"
    [ ! -e "$record" ] || fail "the record is kept after make uninstall"
}

# The system's own files at the bare PREFIX paths, beside a stage that does not exist yet.
system="$WORK/system"
mkdir -p "$system/bin" "$system/share/miv" "$system/share/man/man1"
for decoy in bin/miv bin/mivdat share/miv/metric.dat share/man/man1/miv.1; do
    echo "the system's $decoy" >"$system/$decoy"
done
snapshot() { (cd "$system" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s | sha256sum); }
before="$(snapshot)"
install_into "$system" "$WORK/stage"
[ -x "$WORK/stage$system/bin/miv" ] || fail "nothing staged: $(cat "$WORK/install.log")"
cmp -s "$DATA/metric.dat" "$WORK/stage$system/share/miv/metric.dat" || fail "staged table differs"
[ "$(snapshot)" = "$before" ] || fail "the staged install touched the system's files"
uninstall
[ "$(snapshot)" = "$before" ] || fail "make uninstall touched the system's files: $(cat "$WORK/uninstall.log")"
[ ! -e "$WORK/stage" ] || fail "left in the stage: $(cd "$WORK/stage" && find .)"
grep -qF "Removed $WORK/stage$system/bin/miv" "$WORK/uninstall.log" || fail "$(cat "$WORK/uninstall.log")"

# A plain install into a fresh PREFIX, installed twice (the record keeps one line a file); the
# user then changes one file and adds one of their own. Those two stay, with the folders that
# hold them; everything else the install made goes.
plain="$WORK/plain/usr"
install_into "$plain"
install_into "$plain"
[ "$(grep -c "^file .* $plain/bin/miv$" "$record")" = 1 ] || fail "record: $(cat "$record")"
echo "my own notes" >>"$plain/share/man/man1/mivdat.1"
echo "my table" >"$plain/share/miv/mine.dat"
uninstall
grep -qxF "Left $plain/share/man/man1/mivdat.1: changed since it was installed" "$WORK/uninstall.log" ||
    fail "the changed file is not named: $(cat "$WORK/uninstall.log")"
listing="$(cd "$WORK/plain" && find . | sort | tr '\n' ' ')"
[ "$listing" = ". ./usr ./usr/share ./usr/share/man ./usr/share/man/man1 ./usr/share/man/man1/mivdat.1 ./usr/share/miv ./usr/share/miv/mine.dat " ] ||
    fail "after make uninstall: $listing"
pass
