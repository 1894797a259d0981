# Plain `make` and `make package` build only what ships and install only the packages that needs:
# the tests, GoogleTest and the benchmarks come with `make build` and `make test` alone.
source "$SRC/tests/e2e/lib.sh"

plan() { make -n -C "$SRC" BUILD="$WORK/tree" "$@" 2>&1; }
for goal in "" package; do
    said="$(plan $goal)"
    grep -qF "scripts/packages.sh run" <<<"$said" || fail "make $goal: $said"
    ! grep -qE "packages.sh test|MIV_TESTS=ON" <<<"$said" || fail "make $goal builds the tests: $said"
    grep -qF -- "--target miv quordell mivdat topgen shipped_data" <<<"$said" || fail "make $goal: $said"
done
said="$(plan build)"
grep -qF -- "-DMIV_TESTS=ON" <<<"$said" || fail "make build: $said"

# A tree configured as plain make does it has no test target and never looks for GoogleTest.
cmake -S "$SRC" -B "$WORK/tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$WORK/configure.log" 2>&1 ||
    fail "configure: $(cat "$WORK/configure.log")"
! grep -q '^GTest_DIR' "$WORK/tree/CMakeCache.txt" || fail "GoogleTest was looked for"
targets="$(cmake --build "$WORK/tree" --target help)"
grep -qw miv <<<"$targets" && grep -qw shipped_data <<<"$targets" || fail "targets: $targets"
! grep -qE '_tests|_bench|terminal_probe' <<<"$targets" || fail "test targets: $targets"
pass
