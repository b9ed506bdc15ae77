#!/usr/bin/env bash
# Times whole full-capacity runs of one build of zunak against another (a
# fast form in the code and swapped for its plain form), the way
# compare-with-cat.sh times zunak against cat: the run that adds one folder
# to a list of 4,095, the list put back before each run (not timed), both
# builds started as processes by zunak_time_runs and taken in turn, the
# order alternating, in a folder on a RAM-backed file system. The figure is
# the median over the pairs of (time of the first build / time of the
# second): below 1, the first build is faster.
#   tests/bench/compare-builds.sh <zunak> <other zunak> [pairs] [build folder]
#   (default 200 pairs; the timer and the workloads of build/bench)
set -euo pipefail
first=$(realpath "$1")
second=$(realpath "$2")
pairs=${3:-200}
build=$(cd "${4:-build/bench}" && pwd)
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zunak-builds-XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '| workload | areas | first median | second median | ratio median | ratio p10-p90 |\n|---|---|---|---|---|---|\n'
for kind in A B; do
  dir="$work/$kind"
  mkdir -p "$dir"
  "$build/tests/bench/zunak_workload" "$dir" 4096 "$kind"
  mv "$dir/Med.Fld" "$dir/Med.Fld.orig"
  read -r first_us second_us ratio low p10 p90 high peak < <("$build/tests/bench/zunak_time_runs" "$first" "$dir" "$pairs" against "$second")
  printf '| %s | 4096 | %.3f ms | %.3f ms | %.3f | %.3f-%.3f |\n' "$kind" \
    "$(echo "$first_us / 1000" | bc -l)" "$(echo "$second_us / 1000" | bc -l)" "$ratio" "$p10" "$p90"
done
