#!/usr/bin/env bash
# Runs one build step and appends the CPU seconds it used (user and system
# time of every process it waited for) to a log, one line a step:
#   <step kind> <target> <folder of the target in the build> <CPU seconds>
# Usage: build_cost_step.sh <log> <step kind> <folder> [<target>] -- <command...>
# (a custom step names its first output as its target, a post-build step none).
# The build sets it as its rule launcher when configured with
# DOLVAN_BUILD_COST_LOG (see cmake/DolvanBuildCost.cmake).
log=$1 kind=$2 folder=$3 target=
shift 3
if [ "$1" != "--" ]; then
  target=$1
  shift
fi
shift
"$@"
status=$?
# The second line of `times` holds the user and system time of the waited-for
# children, to the millisecond; a builtin writing to a file starts no process.
times > "$log.$$"
{ read -r _; read -r user system; } < "$log.$$"
rm -f "$log.$$"
milliseconds() { # 1m2.345s -> 62345
  local minutes=${1%%m*} seconds=${1#*m}
  seconds=${seconds%s}
  echo $(( minutes * 60000 + 10#${seconds/./} ))
}
total=$(( $(milliseconds "$user") + $(milliseconds "$system") ))
printf '%s\t%s\t%s\t%d.%03d\n' "$kind" "$target" "$folder" $(( total / 1000 )) $(( total % 1000 )) >> "$log"
exit $status
