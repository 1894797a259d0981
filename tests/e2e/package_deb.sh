# The Debian package builds as version 1.4-1 with its Homepage, lists every installed file under
# /usr (the shell completion included) with the manual pages compressed and the copyright and
# Debian changelog beside them, declares the ncursesw runtime and libedit (which the prompt
# loads when it opens), ships stripped and hardened programs, and its miv finds the shipped
# files beside it wherever the package is unpacked.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"

build_deb
[ "$(basename "$deb")" = "miv_1.4-1_$(dpkg --print-architecture).deb" ] || fail "package file $deb"

listing="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expected="$( {
    printf './usr/bin/%s\n' miv quordell mivdat topgen
    printf './usr/share/man/man1/%s.1.gz\n' miv quordell mivdat topgen
    printf './usr/share/doc/miv/%s\n' copyright changelog.Debian.gz
    echo ./usr/share/lintian/overrides/miv
    printf './usr/share/bash-completion/completions/%s\n' miv quordell mivdat topgen
    printf './usr/share/fish/vendor_completions.d/%s.fish\n' miv quordell mivdat topgen
    echo ./usr/share/zsh/vendor-completions/_miv
    (cd "$DATA" && ls) | sed 's|^|./usr/share/miv/|'
} | sort)"
[ "$listing" = "$expected" ] || fail "package contents: $(diff <(echo "$expected") <(echo "$listing"))"

field() { dpkg-deb --field "$deb" "$1"; }
grep -q 'libncursesw6' <<<"$(field Depends)" || fail "no ncursesw runtime in Depends: $(field Depends)"
grep -qE '(^|, )libedit2($|,| )' <<<"$(field Depends)" || fail "no libedit in Depends: $(field Depends)"
[ "$(field Package)" = miv ] || fail "package name"
[ "$(field Version)" = 1.4-1 ] || fail "version $(field Version)"
[ "$(field Maintainer)" = "MIV maintainers <maintainers@miv-calculator.org>" ] ||
    fail "maintainer $(field Maintainer)"
[ "$(field Homepage)" = "$(sed -n 's/^MIV_HOMEPAGE:STRING=//p' "$BUILD/CMakeCache.txt")" ] &&
    [[ "$(field Homepage)" == https://* ]] || fail "homepage $(field Homepage)"

dpkg-deb -x "$deb" "$WORK/root"
doc="$WORK/root/usr/share/doc/miv"
head -1 "$doc/copyright" | grep -qF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "copyright is not machine-readable"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -qF "miv (1.4-1) unstable; urgency=medium" ||
    fail "changelog.Debian: $(zcat "$doc/changelog.Debian.gz" | head -1)"
for page in "$WORK"/root/usr/share/man/man1/*.gz; do
    # gzip -n: no name and no time in the header, so the package builds the same every time.
    [ "$(od -An -tu4 -j4 -N4 "$page" | tr -d ' ')" = 0 ] || fail "$page carries a time stamp"
    zcat "$page" | cmp -s - "$SRC/man/$(basename "$page" .gz)" || fail "$page is not its page"
done
# The sanitizer build is built to find faults, not to ship: its programs are not hardened.
sanitized=no
grep -q __asan_init <<<"$(nm -D "$BIN/miv")" && sanitized=yes
for program in miv quordell mivdat topgen; do
    [ "$sanitized" = no ] || break
    binary="$WORK/root/usr/bin/$program"
    sections="$(readelf -SW "$binary")"
    ! grep -qE '\.(debug_info|symtab|comment) ' <<<"$sections" || fail "$program is not stripped"
    readelf -hW "$binary" | grep -q 'DYN (Position-Independent' || fail "$program is not PIE"
    dynamic="$(readelf -dW "$binary")"
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program is not bound at start"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
    symbols="$(nm -D "$binary")"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
done
[ "$sanitized" = yes ] || grep -q '_chk@' <<<"$(nm -D "$WORK/root/usr/bin/miv")" ||
    fail "miv uses no checked functions"

mkdir "$WORK/empty"
help="$(cd "$WORK/empty" && env -u MIV_HOME -u XDG_DATA_HOME HOME="$WORK" "$WORK/root/usr/bin/miv" --help)"
grep -qF "Shipped tables, read-only: $WORK/root/usr/share/miv" <<<"$help" || fail "help: $help"
pass
