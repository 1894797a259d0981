# The Debian package builds, lists every installed file under /usr, declares the ncursesw
# runtime, and its miv finds the shipped files beside it wherever the package is unpacked.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"

(cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/package") >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
deb="$(ls "$WORK"/package/miv_*.deb)"

listing="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expected="$( {
    printf './usr/bin/%s\n' miv quordell mivdat topgen
    printf './usr/share/man/man1/%s.1\n' miv quordell mivdat topgen
    (cd "$DATA" && ls) | sed 's|^|./usr/share/miv/|'
} | sort)"
[ "$listing" = "$expected" ] || fail "package contents: $(diff <(echo "$expected") <(echo "$listing"))"

depends="$(dpkg-deb --field "$deb" Depends)"
grep -q 'libncursesw6' <<<"$depends" || fail "no ncursesw runtime in Depends: $depends"
[ "$(dpkg-deb --field "$deb" Package)" = miv ] || fail "package name"

dpkg-deb -x "$deb" "$WORK/root"
mkdir "$WORK/empty"
help="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$WORK" "$WORK/root/usr/bin/miv" --help)"
grep -qF "Shipped tables, read-only: $WORK/root/usr/share/miv" <<<"$help" || fail "help: $help"
pass
