#!/usr/bin/env bash
# Builds the client and stages it, ready to run, in <build>/stage.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${DOLVAN_BUILD_DIR:-"$root/build"}

"$root/scripts/setup.sh"
echo "The client is staged in $build/stage"
