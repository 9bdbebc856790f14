#!/usr/bin/env bash
# Rolling, whole process against whole process: korvath-cli roll --repeat N CODE
# against Debian's rolldice on the same dice, N rolls in one run each, for the
# codes rolldice can write ("4d6s1" is rolldice's 4d6dl1: it drops the lowest
# die; "30000x" repeats, at most 32766 times a string, so rolldice gets N / 30000
# strings). Both print every result; the wall time is hyperfine's mean over the
# runs, started directly (no shell around either program).
# A check that the two roll the same dice: the mean of korvath's results beside
# the exact mean of the code.
#
# Usage: bench/roll-vs-rolldice.sh [ROLLS]     (default 300000, a multiple of 30000)
# Installs rolldice and hyperfine with apt-get when they are missing (this
# script only), and builds korvath-cli in release mode beside scripts/bench.sh's
# build. Run it under the build lock (flock /tmp/korvath-build.lock ...).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source scripts/common.sh
source bench/comparison.sh

rolls=${1:-300000}
# korvath's code, rolldice's string for the same dice, the exact mean.
cases=(
  "3d6 3d6 10.5"
  "d% d% 50.5"
  "3d6*2+1 3d6*2+1 22"
  "4d6dl1 4d6s1 12.2446"
  "10d10 10d10 55"
  "5d20dl2 5d20s2 41.4792"
)

rolldice=/usr/games/rolldice
bench_install roll-vs-rolldice rolldice:/usr/games/rolldice hyperfine
bench_build_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seconds COMMAND...: hyperfine's mean wall time of 10 runs, output discarded.
seconds() {
  hyperfine -N --style none --warmup 1 --runs 10 --output null --export-json "$work/hf.json" -- \
    "$(printf '%q ' "$@")" >/dev/null 2>&1 || { echo over; return; }
  sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/hf.json" | head -1 | awk '{printf "%.4f\n", $1}'
}

printf '%-10s %-10s %12s %12s %7s %12s\n' code rolldice "korvath s" "rolldice s" ratio "mean/exact"
for entry in "${cases[@]}"; do
  read -r code theirs exact <<<"$entry"
  k=$(seconds "$cli" roll --repeat "$rolls" -- "$code")
  strings=()
  for ((i = 0; i < rolls / 30000; i++)); do strings+=("30000x$theirs"); done
  r=$(seconds "$rolldice" "${strings[@]}")
  mean=$("$cli" roll --repeat "$rolls" --seed 1 -- "$code" | awk -v e="$exact" '{s += $1} END {printf "%.4f", s / NR / e}')
  ratio=$(awk -v k="$k" -v r="$r" 'BEGIN { if (k == "over" || r == "over" || k == 0) print "-"; else printf "%.1f", r / k }')
  printf '%-10s %-10s %12s %12s %7s %12s\n' "$code" "$theirs" "$k" "$r" "$ratio" "$mean"
done
