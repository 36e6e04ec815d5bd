#!/usr/bin/env bash
# What the build costs, in CPU seconds, and what it will cost with 137 forms.
#
#   benchmarks/build_cost.sh [build folder]   (default: DOLVAN_BUILD_DIR or build/)
#
# Run from a checkout that has been built and tested (scripts/test.sh), as CI
# does. It clones the checked-out commit twice under <build folder>/build-cost
# (default build/) and builds a sample of it in each clone with a private
# ccache that starts empty: the first clone's build is a cold build (a first
# build on a new machine), the second one is what a fresh clone of a commit
# already built on the machine costs (CI after a session). Every compile, link
# and custom step records its own CPU time (cmake/DolvanBuildCost.cmake), so
# other builds running on the machine do not inflate the figures the way they
# inflate wall-clock times.
#
# The sample is every part of the tree that does not grow with the forms
# (libraries, host, plug-ins, stand-in server, stand-in catalogue, the tests of
# all of these, benchmarks) plus the forms of the module folders named in
# DOLVAN_COST_SAMPLE_MODULES (default: administration) with their tests; forms
# of other modules are left out so that the measurement stays the same size as
# the forms grow. Test run times come from the last ctest run in the build
# folder. DOLVAN_BUILD_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${DOLVAN_BUILD_DIR:-$root/build}}" && pwd)
work="$build/build-cost"
jobs=${DOLVAN_BUILD_JOBS:-$(nproc)}
modules=${DOLVAN_COST_SAMPLE_MODULES:-administration}
commit=$(git -C "$root" rev-parse HEAD)

rm -rf "$work"
mkdir -p "$work"
export CCACHE_DIR="$work/ccache"

# build_clone <name>: clones the commit, configures it with step accounting
# and builds the sample; the steps' CPU times go to <name>.log.
build_clone() {
  local name=$1 clone="$work/$1"
  git clone --quiet --no-checkout "$root" "$clone"
  git -C "$clone" fetch --quiet "$root" HEAD
  git -C "$clone" checkout --quiet --detach "$commit"
  : > "$work/$name.log"
  cmake -S "$clone" -B "$clone/build" -G Ninja \
    -DDOLVAN_BUILD_COST_LOG="$work/$name.log" > "$work/$name.configure.txt"
  local targets
  targets=$(python3 "$root/benchmarks/build_cost_summary.py" sample "$clone/build" "$modules")
  local started=$SECONDS
  # shellcheck disable=SC2086 # one word per target
  cmake --build "$clone/build" -j "$jobs" --target $targets > "$work/$name.build.txt"
  echo $(( SECONDS - started )) > "$work/$name.wall"
}

build_clone first
build_clone second

python3 "$root/benchmarks/build_cost_summary.py" report "$work" "$build" "$modules" "$commit" "$jobs"

# The clones and their cache are only needed for the figures.
rm -rf "$work/first" "$work/second" "$work/ccache"
