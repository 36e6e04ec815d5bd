#!/usr/bin/env bash
# Builds the client and runs every test headless.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${DOLVAN_BUILD_DIR:-"$root/build"}

"$root/scripts/setup.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
