# The screen README.md shows is the one miv shows now: scripts/readme_screen.sh types the quick
# start's conversion into the built miv and compares. After a change to that screen or to the
# shipped metric table, `scripts/readme_screen.sh --update` writes it into README.md again.
source "$SRC/tests/e2e/lib.sh"
: "${BUILD:?BUILD must name the build folder}"
command -v tmux >/dev/null || skip "tmux is not installed"
BUILD="$BUILD" bash "$SRC/scripts/readme_screen.sh" --check || fail "README.md's screen is not miv's"
pass
