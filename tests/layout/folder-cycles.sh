#!/usr/bin/env bash
# Fails when folders of src/ include each other in a cycle: each folder may
# include only folders below it, so that a room can be read, tested and
# changed without the rooms above it. Prints the folder-level include graph
# with -v.
#   tests/layout/folder-cycles.sh [-v] [source folder]   (default: src)
set -euo pipefail
verbose=0
if [[ ${1:-} == -v ]]; then verbose=1; shift; fi
src=${1:-$(dirname "$0")/../../src}
cd "$src"
# One "from to" line for each folder that includes a file of another.
edges=$(grep -rE --include='*.h' --include='*.cpp' --include='*.rc.in' '^#include "[a-z_]+/' . \
  | sed -E 's|^\./([a-z_]+)/[^:]*:#include "([a-z_]+)/.*|\1 \2|' \
  | awk '$1 != $2' | sort -u)
if ((verbose)); then printf '%s\n' "$edges"; fi
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loops ]]; then
  printf 'The folders of src/ include each other in a cycle:\n%s\n' "$loops" >&2
  exit 1
fi
echo "No cycle between the folders of src/."
