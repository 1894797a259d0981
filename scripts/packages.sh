#!/usr/bin/env bash
# The Debian packages that MIV's make targets need, and their installation where they are missing.
#   scripts/packages.sh run    what `make run` needs: the compiler's libraries and miv's own
#   scripts/packages.sh test   also what the tests, the fuzzers and the package check use
# Installs as root, or through `sudo -n` (never waits for a password); otherwise names the command.
set -euo pipefail

run_packages=(cmake g++ make pkg-config libboost-dev libncurses-dev libedit-dev)
test_packages=(libgtest-dev tmux python3 clang libclang-rt-dev clang-format groff-base
  bsdextrautils dpkg-dev lintian units bash-completion)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac

# One dpkg-query for the whole list keeps a second run well under a second.
status=$(dpkg-query -W -f='${db:Status-Status}:${Package} ' "${wanted[@]}" 2>/dev/null || true)
installed=" $(tr ' ' '\n' <<<"$status" | sed -n 's/^installed://p' | tr '\n' ' ') "
missing=()
for name in "${wanted[@]}"; do
  [[ "$installed" == *" $name "* ]] || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "MIV needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing the Debian packages MIV needs: ${missing[*]}"
install() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}
# A machine whose package lists are old or empty cannot find a package: update once, then retry.
if ! install; then
  "${as_root[@]}" apt-get update -qq
  install || {
    echo "Could not install: ${missing[*]}" >&2
    echo "Try:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  }
fi
