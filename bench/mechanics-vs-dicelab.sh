#!/usr/bin/env bash
# Exact odds of keeping among sub-codes and of checks, whole process against
# whole process: korvath-cli odds CODE --format tsv against Debian's dicelab
# (dicelab -c) on the same distribution, where dicelab can write it. Wall time
# is the mean of hyperfine runs; dicelab is held to a time cap and reported as
# "over" past it; "agree" says that every probability rounds to dicelab's six
# decimals.
#
# Usage: bench/mechanics-vs-dicelab.sh [RUNS]     (default 5)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source scripts/common.sh
source bench/comparison.sh

runs=${1:-5}
cap_seconds=60
# Each pair: the Korvath code, then the same distribution in dicelab's language.
pairs=(
  '{d6,d8,d10}kh2' 'sum high 2 (d6, d8, d10)'
  '(2d20kh1+5)>=15' 'count (>= 15 (sum high 1 (2#d20)) + 5)'
  '{4d6,4d8,4d10}kh2' 'sum high 2 ((sum 4#d6), (sum 4#d8), (sum 4#d10))'
  '{20d6,20d8}kh1' 'sum high 1 ((sum 20#d6), (sum 20#d8))'
)

bench_install mechanics-vs-dicelab dicelab hyperfine
bench_build_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hf_seconds() {
  local runs=$1; shift
  hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/hf.json" -- "$(printf '%q ' "$@")" \
    >/dev/null 2>&1 || { echo over; return; }
  sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/hf.json" | head -1
}

agree() {
  awk -F'\t' 'NR == FNR { p[$1 + 0] = $2; next }
              { v = $1 + 0; if (!(v in p) || (p[v] - $2 > 5.01e-7 || $2 - p[v] > 5.01e-7)) bad = 1; n++ }
              END { print (bad || n != length(p)) ? "no" : "yes" }' "$1" "$2"
}

printf '%-20s %10s %10s %8s %6s\n' code "korvath s" "dicelab s" ratio agree
for ((i = 0; i < ${#pairs[@]}; i += 2)); do
  code=${pairs[i]}
  echo "${pairs[i + 1]}" >"$work/scheme"
  "$cli" odds --format tsv -- "$code" >"$work/k.out"
  k_s=$(hf_seconds "$runs" "$cli" odds --format tsv -- "$code")
  if timeout "$cap_seconds" dicelab -c -f "$work/scheme" >"$work/d.out" 2>/dev/null && [ -s "$work/d.out" ]; then
    d_s=$(hf_seconds "$runs" dicelab -c -f "$work/scheme")
    ratio=$(awk -v d="$d_s" -v k="$k_s" 'BEGIN { printf "%.1f", (k > 0 ? d / k : 0) }')
    same=$(agree "$work/k.out" "$work/d.out")
  else
    d_s=over ratio=- same=-
  fi
  printf '%-20s %10s %10s %8s %6s\n' "$code" "$k_s" "$d_s" "$ratio" "$same"
done
echo "Mean wall time of $runs runs started by hyperfine; dicelab is capped at ${cap_seconds} s (\"over\" past it," \
  "or when it prints nothing)."
