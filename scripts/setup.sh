#!/usr/bin/env bash
# Installs what the client needs on a fresh Debian machine, then configures and
# builds it. Safe to run again: it installs only what is missing.
#
#   scripts/setup.sh [target...]    (default: the whole tree)
#
# DOLVAN_BUILD_DIR: the build folder, anywhere (default: build/ of the checkout).
# DOLVAN_BUILD_JOBS: parallel jobs (default: ninja's, all cores).
# DOLVAN_BUILD_COST_LOG: record every build step's CPU time in that file
# (see benchmarks/README.md).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${DOLVAN_BUILD_DIR:-"$root/build"}

packages=(
  build-essential cmake ninja-build ccache lld pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools qtwebengine5-dev
  libqt5sql5-sqlite libqt5svg5-dev libsqlite3-dev zlib1g-dev libssl-dev
  libntl-dev libgmp-dev
  xvfb xauth x11-apps imagemagick
  python3 openssl poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

configure=(-G Ninja)
[ -z "${DOLVAN_BUILD_COST_LOG:-}" ] || configure+=(-DDOLVAN_BUILD_COST_LOG="$DOLVAN_BUILD_COST_LOG")
options=()
[ -z "${DOLVAN_BUILD_JOBS:-}" ] || options+=(-j "$DOLVAN_BUILD_JOBS")
[ $# -eq 0 ] || options+=(--target "$@")
cmake -S "$root" -B "$build" "${configure[@]}"
cmake --build "$build" "${options[@]}"
