#!/usr/bin/env bash
# Runs each fuzz target for a bounded time on a copy of its seed corpus:
#   tests/fuzz/run-fuzzers.sh [seconds per target] [build folder]
set -euo pipefail
seconds=${1:-20}
build=${2:-build/fuzz}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in squish_cfg fidoconfig settings folder_list; do
  mkdir -p "$work/$target"
  cp "$here/corpus/$target/"* "$work/$target/"
  echo "fuzzing $target for ${seconds}s"
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
    -dict="$here/$target.dict" -artifact_prefix="$work/" "$work/$target" 2>&1 | grep -E '^(Done|stat::number_of_executed_units|==|SUMMARY|property failed)' || true
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
    echo "fuzz target $target found a fault:"; ls "$work"
    exit 1
  fi
done
