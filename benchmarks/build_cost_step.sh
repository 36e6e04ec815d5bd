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
# Fields 16 and 17 of the shell's own stat line: its waited-for children's
# user and system time, in clock ticks (read without starting a process).
read -r -a stat < "/proc/$$/stat"
ticks=$(( stat[15] + stat[16] ))
hz=100
printf '%s\t%s\t%s\t%d.%02d\n' "$kind" "$target" "$folder" $(( ticks / hz )) $(( (ticks % hz) * 100 / hz )) >> "$log"
exit $status
