#!/usr/bin/env bash
# Builds one libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for the given number of seconds: scripts/fuzz.sh NAME_fuzz SECONDS [libFuzzer flags]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: scripts/fuzz.sh NAME_fuzz SECONDS [libFuzzer flags]" >&2; exit 2; }
source "$(dirname "$0")/common.sh"
target=$1 seconds=$2; shift 2
KORVATH_BUILD="$KORVATH_BUILD-fuzz"
"$KORVATH_SOURCE/scripts/install-deps.sh" fuzz
CC=clang CXX=clang++ korvath_build -DKORVATH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_COMPILER=clang++"
corpus="$KORVATH_BUILD/corpus/$target"
mkdir -p "$corpus" "$KORVATH_BUILD/artifacts/$target"
seeds=()
[ -d "$KORVATH_SOURCE/fuzz/corpus/$target" ] && seeds=("$KORVATH_SOURCE/fuzz/corpus/$target")
dict=()
[ -f "$KORVATH_SOURCE/fuzz/$target.dict" ] && dict=("-dict=$KORVATH_SOURCE/fuzz/$target.dict")
exec "$KORVATH_BUILD/fuzz/$target" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" \
  -artifact_prefix="$KORVATH_BUILD/artifacts/$target/" -print_final_stats=1 "$@"
