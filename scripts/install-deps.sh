#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine. Each name is a real
# package (a virtual one is never reported installed); the network is touched only when one of
# them is really missing.
#   scripts/install-deps.sh          installs what is missing
#   scripts/install-deps.sh --list   prints the package names, one a line
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev)
libraries=(qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libgl-dev libxcb1-dev
           zlib1g-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev)
# Fonts the programs' font substitution relies on.
fonts=(fonts-liberation2 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea)
# The scripted checks under Xvfb, with a window manager, real X input and its closes (wmctrl);
# /usr/bin/time for the start-up benchmark.
checks=(xvfb xauth x11-utils x11-apps imagemagick python3 xdotool openbox wmctrl time)
# The writer's tests: the order of its system calls (strace) in a save as another user (setpriv,
# in util-linux).
writer=(strace util-linux)
packages=("${build[@]}" "${libraries[@]}" "${fonts[@]}" "${checks[@]}" "${writer[@]}")

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -q || ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  echo "install-deps: could not install ${missing[*]} (is the package source reachable?)" >&2
  exit 1
fi
