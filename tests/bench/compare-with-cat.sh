#!/usr/bin/env bash
# Times whole runs of zunak against `cat Squish.Cfg Med.Fld > out` of the
# same files (workloads A and B; F, a fidoconfig, against cat of all its
# input files, and its --check against -n -q; and --check against -n -q on
# workload A with the list in four orders), both started as processes with no shell between them (by
# zunak_time_runs: posix_spawn and wait4, one run of each per pair, taken in
# turn), in a folder on a RAM-backed file system so that syncing costs
# nothing and the figure is the program's own cost. Putting the old list
# back before each run is not timed.
#   tests/bench/compare-with-cat.sh [build folder] [pairs]   (default build/bench, 300)
# Needs the release build with benchmarks: cmake --preset bench && cmake --build --preset bench
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
pairs=${2:-300}
zunak="$build/zunak"
workload="$build/tests/bench/zunak_workload"
timer="$build/tests/bench/zunak_time_runs"
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zunak-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '| workload | areas | zunak median | cat median | ratio median | ratio p10-p90 | ratio min-max | zunak peak memory |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for kind in A B; do
  for areas in 10 100 1000 2000 4096; do
    dir="$work/$kind$areas"
    mkdir -p "$dir"
    "$workload" "$dir" "$areas" "$kind"
    mv "$dir/Med.Fld" "$dir/Med.Fld.orig"
    read -r zunak_us cat_us ratio low p10 p90 high peak < <("$timer" "$zunak" "$dir" "$pairs")
    printf '| %s | %d | %.3f ms | %.3f ms | %.2f | %.2f-%.2f | %.2f-%.2f | %d KiB |\n' "$kind" "$areas" \
      "$(echo "$zunak_us / 1000" | bc -l)" "$(echo "$cat_us / 1000" | bc -l)" "$ratio" "$p10" "$p90" "$low" "$high" "$peak"
  done
done

# A husky setup: a fidoconfig of 4,096 areas over 16 includes, the run
# against cat of every input file (each fidoconfig file, zunak.cfg and
# Med.Fld); then --check on it against the dry run -n -q.
dir="$work/F4096"
mkdir -p "$dir"
"$workload" "$dir" 4096 F
mv "$dir/Med.Fld" "$dir/Med.Fld.orig"
read -r zunak_us cat_us ratio low p10 p90 high peak < <("$timer" "$zunak" "$dir" "$pairs")
printf '| F (fidoconfig) | 4096 | %.3f ms | %.3f ms | %.2f | %.2f-%.2f | %.2f-%.2f | %d KiB |\n' \
  "$(echo "$zunak_us / 1000" | bc -l)" "$(echo "$cat_us / 1000" | bc -l)" "$ratio" "$p10" "$p90" "$low" "$high" "$peak"
read -r check_us dry_us ratio low p10 p90 high peak < <("$timer" "$zunak" "$dir" "$pairs" check)
printf '\n| fidoconfig 4096 | --check median | -n -q median | ratio median | ratio p10-p90 |\n|---|---|---|---|---|\n'
printf '| F | %.3f ms | %.3f ms | %.2f | %.2f-%.2f |\n' \
  "$(echo "$check_us / 1000" | bc -l)" "$(echo "$dry_us / 1000" | bc -l)" "$ratio" "$p10" "$p90"

# --check against the dry run -n -q on the same files, workload A, with the
# list in Squish.Cfg's order, reversed, shuffled and sorted by tag: its cost
# grows with the areas, whatever the list's order.
printf '\n| check, workload A | areas | list order | --check median | -n -q median | ratio median | ratio p10-p90 |\n|---|---|---|---|---|---|---|\n'
for areas in 10 100 1000 4096; do
  for order in squish reversed shuffled sorted; do
    dir="$work/C$areas$order"
    mkdir -p "$dir"
    if [ "$order" = squish ]; then "$workload" "$dir" "$areas" A; else "$workload" "$dir" "$areas" A "$order"; fi
    mv "$dir/Med.Fld" "$dir/Med.Fld.orig"
    read -r check_us dry_us ratio low p10 p90 high peak < <("$timer" "$zunak" "$dir" "$pairs" check)
    printf '| A | %d | %s | %.3f ms | %.3f ms | %.2f | %.2f-%.2f |\n' "$areas" "$order" \
      "$(echo "$check_us / 1000" | bc -l)" "$(echo "$dry_us / 1000" | bc -l)" "$ratio" "$p10" "$p90"
  done
done
