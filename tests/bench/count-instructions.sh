#!/usr/bin/env bash
# Counts the instructions (callgrind's Ir) of whole runs under callgrind, on both workloads
# at each size, and the cost of each area added between the sizes; then the
# fidoconfig of workload F at 1000 and 4096 areas.
#   tests/bench/count-instructions.sh [build folder]   (default build/bench)
# Needs valgrind (apt-get install valgrind) and the bench build. Ends with
# status 1 when the marginal cost of a workload is above its gate (the
# figure doc/performance.md states for it, plus 5 %).
set -euo pipefail
declare -A gate=([A]=942 [B]=1393)
over=0
build=$(cd "${1:-build/bench}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zunak-count-XXXXXX")
trap 'rm -rf "$work"' EXIT
sizes=(100 1000 2000 4096)
printf '| workload | areas | instructions | per area since the size before |\n|---|---|---|---|\n'
for kind in A B; do
  declare -A count=()
  previous=0
  for areas in "${sizes[@]}"; do
    dir="$work/$kind$areas"
    mkdir -p "$dir"
    "$build/tests/bench/zunak_workload" "$dir" "$areas" "$kind"
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" "$build/zunak" Squish.Cfg Med.Fld \
        > /dev/null 2> "$dir/valgrind.log") || [ $? -eq 1 ]  # status 1: folders were added
    count[$areas]=$(awk '/^(summary|totals):/ { print $2; exit }' "$dir/callgrind.out")
    step=-
    [ "$previous" -gt 0 ] && step=$(( (count[$areas] - count[$previous]) / (areas - previous) ))
    printf '| %s | %d | %d | %s |\n' "$kind" "$areas" "${count[$areas]}" "$step"
    previous=$areas
  done
  marginal=$(( (count[4096] - count[1000]) / 3096 ))
  printf '| %s | marginal, 1000 to 4096 | | %d |\n' "$kind" "$marginal"
  if [ "$marginal" -gt "${gate[$kind]}" ]; then
    echo "workload $kind: $marginal instructions per area, above the gate of ${gate[$kind]}" >&2
    over=1
  fi
done

# The fidoconfig of workload F: a main file, its 16 includes and zunak.cfg.
declare -A count=()
for areas in 1000 4096; do
  dir="$work/F$areas"
  mkdir -p "$dir"
  "$build/tests/bench/zunak_workload" "$dir" "$areas" F
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" "$build/zunak" config Med.Fld \
      > /dev/null 2> "$dir/valgrind.log") || [ $? -eq 1 ]
  count[$areas]=$(awk '/^(summary|totals):/ { print $2; exit }' "$dir/callgrind.out")
  printf '| F | %d | %d | |\n' "$areas" "${count[$areas]}"
done
printf '| F | marginal, 1000 to 4096 | | %d |\n' $(( (count[4096] - count[1000]) / 3096 ))
exit "$over"
