#!/usr/bin/env bash
# What the build costs, in CPU seconds, and what CI will cost with 137 forms.
# A benchmark run by hand, never by CI (benchmarks/README.md tells how).
#
#   benchmarks/build_cost.sh [build folder]   (default: DOLVAN_BUILD_DIR or build/)
#
# Run from a checkout whose build folder has been built and tested
# (scripts/test.sh); it measures the commit checked out. Every compile, link
# and custom step of a build configured with DOLVAN_BUILD_COST_LOG records its
# own CPU time (cmake/DolvanBuildCost.cmake), so other builds running on the
# machine do not inflate the figures the way they inflate wall-clock times;
# ccache's statistics log beside it tells which compiles the cache answered.
#
# When the build folder's own build was such a build, whole and cold (built
# with DOLVAN_BUILD_COST_LOG set, from an empty build folder, ccache answering
# next to none of its compiles), it is the cold build measured, and the script
# only clones the commit once under <build folder>/build-cost and builds it
# there with the cache that build filled: what a fresh clone of a commit
# already built on the machine costs.
#
# Otherwise it says why and measures both in clones: a sample of the tree
# built in a fresh clone with a private ccache that starts empty (the cold
# build), then in a second fresh clone with that cache. The sample is every
# part of the tree that does not grow with the forms (libraries, host,
# plug-ins, stand-in server, stand-in catalogue, the tests of all of these,
# benchmarks) plus the forms of the module folders named in
# DOLVAN_COST_SAMPLE_MODULES (default: administration) with their tests, so
# that it keeps its size as forms land.
#
# Test run times come from the last ctest run in the build folder.
# DOLVAN_BUILD_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${DOLVAN_BUILD_DIR:-$root/build}}" && pwd)
work="$build/build-cost"
jobs=${DOLVAN_BUILD_JOBS:-$(nproc)}
modules=${DOLVAN_COST_SAMPLE_MODULES:-administration}
commit=$(git -C "$root" rev-parse HEAD)
summary="$root/benchmarks/build_cost_summary.py"

rm -rf "$work"
mkdir -p "$work"

# build_clone <name> [targets...]: clones the commit, configures it with step
# accounting and builds the targets (all when none); the steps' CPU times go
# to <name>.log.
build_clone() {
  local name=$1 clone="$work/$1"
  shift
  git clone --quiet --no-checkout "$root" "$clone"
  git -C "$clone" fetch --quiet "$root" HEAD
  git -C "$clone" checkout --quiet --detach "$commit"
  : > "$work/$name.log"
  cmake -S "$clone" -B "$clone/build" -G Ninja \
    -DDOLVAN_BUILD_COST_LOG="$work/$name.log" > "$work/$name.configure.txt"
  local targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    targets=(all)
  elif [ "${targets[0]}" = sample ]; then
    read -r -a targets < <(python3 "$summary" sample "$clone/build" "$modules")
  fi
  local started=$SECONDS
  cmake --build "$clone/build" -j "$jobs" --target "${targets[@]}" > "$work/$name.build.txt"
  echo $(( SECONDS - started )) > "$work/$name.wall"
}

if reason=$(python3 "$summary" cold "$build"); then
  how=own
  build_clone second
else
  how=sample
  echo "The build in the build folder is not measured as the cold build: $reason."
  echo "Measuring a cold build of a sample in a fresh clone instead."
  echo
  export CCACHE_DIR="$work/ccache"
  build_clone first sample
  build_clone second sample
fi

python3 "$summary" report "$root" "$build" "$work" "$modules" "$commit" "$jobs" "$how"

# The clones and their cache are only needed for the figures.
rm -rf "$work/first" "$work/second" "$work/ccache"
