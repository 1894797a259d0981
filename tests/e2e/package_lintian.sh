# lintian, the version this Debian ships, finds no error and no warning in the package. The few
# tags the package overrides say why in /usr/share/lintian/overrides/miv.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"
command -v lintian >/dev/null || skip "lintian is not installed"
# The sanitizer build is built to find faults, not to ship.
! grep -q __asan_init <<<"$(nm -D "$BIN/miv")" || skip "the programs are built with sanitizers"

build_deb
set +e
said="$(lintian --fail-on error,warning "$deb" 2>&1)"
status=$?
set -e
echo "$said"
[ "$status" = 0 ] || fail "lintian ended with status $status"
! grep -qE '^[EW]: ' <<<"$said" || fail "lintian: $said"
pass
