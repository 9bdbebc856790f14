#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over every C++ file of src/
# in the build folder's compile commands (scripts/test.sh runs it after the
# build). Any finding fails.
#   scripts/tidy.sh [FILE...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
commands="$KORVATH_BUILD/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "tidy: no $commands: build first (scripts/test.sh or scripts/run.sh)" >&2
  exit 1
fi
# clang does not know some of GCC's options (the backdrop's vectorising
# flags): the checks read the files with a copy of the commands without them.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e 's/ -ftree-loop-vectorize//g' -e 's/ -fvect-cost-model=dynamic//g' "$commands" >"$work/compile_commands.json"
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=("$KORVATH_SOURCE/src/")
fi
echo "tidy: clang-tidy over ${files[*]}" >&2
run-clang-tidy -p "$work" -j "$KORVATH_JOBS" -quiet "${files[@]}" >"$work/log" 2>&1 || true
if grep -qE '(warning|error): ' "$work/log"; then
  grep -E -A3 '(warning|error): ' "$work/log" >&2
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: clean" >&2
