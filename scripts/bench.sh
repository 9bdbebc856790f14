#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: scripts/bench.sh [NAME_bench] [benchmark flags]
set -euo pipefail
source "$(dirname "$0")/common.sh"
KORVATH_BUILD="$KORVATH_BUILD-bench"
"$KORVATH_SOURCE/scripts/install-deps.sh" build
korvath_build -DCMAKE_BUILD_TYPE=Release -DKORVATH_GUI=OFF -DBUILD_TESTING=OFF -DKORVATH_BENCH=ON
names=()
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then names=("$1"); shift; fi
[ ${#names[@]} -eq 0 ] && for f in "$KORVATH_BUILD"/bench/*_bench; do names+=("$(basename "$f")"); done
for n in "${names[@]}"; do "$KORVATH_BUILD/bench/$n" "$@"; done
