#!/usr/bin/env bash
# Times whole runs of zunak against `cat Squish.Cfg Med.Fld > out` of the
# same files, with hyperfine, in a folder on a RAM-backed file system, so
# that syncing costs nothing and the figure is the program's own cost.
#   tests/bench/compare-with-cat.sh [build folder]     (default build/bench)
# Needs the release build with benchmarks (cmake --preset bench && cmake --build --preset bench) and
# hyperfine (apt-get install hyperfine).
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
zunak="$build/zunak"
workload="$build/tests/bench/zunak_workload"
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zunak-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '| areas | zunak median | cat median | ratio | zunak per area | added cost per area since the row above |\n|---|---|---|---|---|---|\n'
previous_areas=0
previous_time=0
for areas in 100 1000 2000 4096; do
  dir="$work/$areas"
  mkdir -p "$dir"
  "$workload" "$dir" "$areas"
  cp "$dir/Med.Fld" "$dir/Med.Fld.orig"
  (cd "$dir" && hyperfine --ignore-failure --style none --warmup 20 --runs 300 --export-csv "$dir/times.csv" \
      --prepare "cp Med.Fld.orig Med.Fld && rm -f Med.bak" \
      "$zunak Squish.Cfg Med.Fld > /dev/null" \
      "cat Squish.Cfg Med.Fld > out" > /dev/null)
  row=$(awk -F, -v areas="$areas" -v pa="$previous_areas" -v pt="$previous_time" 'NR == 2 { zunak = $4 } NR == 3 { cat = $4 }
      END {
        step = pa > 0 ? sprintf("%.2f us", (zunak - pt) * 1e6 / (areas - pa)) : "-"
        printf "| %d | %.3f ms | %.3f ms | %.2f | %.2f us | %s |\t%.9f\n", areas, zunak * 1000, cat * 1000, zunak / cat, zunak * 1e6 / areas, step, zunak
      }' "$dir/times.csv")
  printf '%s\n' "${row%%$'\t'*}"
  previous_areas=$areas
  previous_time=${row##*$'\t'}
done
