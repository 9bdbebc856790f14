#!/usr/bin/env bash
# Exact odds of the notation's keep, drop, explode and count rules, whole
# process against whole process: korvath-cli odds --format tsv CODE against
# Debian's dicelab -c on the same scheme, written in dicelab's language. The
# wall time is hyperfine's mean of 5 runs (dicelab once, under a time cap, when
# it is slow); the results agree when each of korvath's probabilities lies
# within a unit of dicelab's sixth decimal (dicelab's last digit is sometimes
# one off: 0.001261 for P(62) of 8d6!, whose exact value is 0.00126049845...).
# dicelab works over sequences of dice, so it runs past the cap where the dice
# are many.
#
# dicelab explodes a die until the chance of going on is negligible; korvath
# explodes it at most 100 times, so their odds of 8d6! agree to dicelab's six
# decimals.
#
# Usage: bench/notation-vs-dicelab.sh
# Installs dicelab and hyperfine with apt-get when they are missing (this
# script only), and builds korvath-cli in release mode beside scripts/bench.sh's
# build. Run it under the build lock (flock /tmp/korvath-build.lock ...).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source scripts/common.sh
source bench/comparison.sh

cap_seconds=120
# korvath's code and dicelab's scheme for the same dice.
cases=(
  "4d6dl1|sum(drop low 1 4#d6)"
  "10d6kh3|sum(high 3 10#d6)"
  "100d6kh10|sum(high 10 100#d6)"
  "2d20kl1|sum(low 1 2#d20)"
  "8d10>=7|count(>= 7 8#d10)"
  "8d6!|sum(8#sum(while x=d6 do ((count ==6 x)#d6)))"
)

bench_install notation-vs-dicelab dicelab hyperfine
bench_build_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seconds RUNS COMMAND...: hyperfine's mean wall time, output discarded.
seconds() {
  local runs=$1; shift
  hyperfine -N --style none --warmup 1 --runs "$runs" --output null --export-json "$work/hf.json" -- \
    "$(printf '%q ' "$@")" >/dev/null 2>&1 || { echo over; return; }
  sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/hf.json" | head -1 | awk '{printf "%.4f\n", $1}'
}

printf '%-10s %8s %10s %8s %6s\n' code "korvath s" "dicelab s" ratio agree
for entry in "${cases[@]}"; do
  code=${entry%%|*} scheme=${entry#*|}
  echo "$scheme" >"$work/scheme"
  "$cli" odds --format tsv -- "$code" >"$work/k.out"
  k=$(seconds 5 "$cli" odds --format tsv -- "$code")
  start=$EPOCHREALTIME
  if timeout "$cap_seconds" dicelab -c -f "$work/scheme" >"$work/d.out" 2>/dev/null; then
    d=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }')
    if awk -v d="$d" 'BEGIN { exit !(d < 1) }'; then d=$(seconds 5 dicelab -c -f "$work/scheme"); fi
    # Each of dicelab's lines within a unit of its sixth decimal.
    same=$(awk -F'\t' 'NR == FNR { p[$1 + 0] = $2 + 0; next }
                       { v = $1 + 0; q = (v in p) ? p[v] : 0; if (q - $2 > 1.01e-6 || $2 - q > 1.01e-6) bad = 1 }
                       END { print bad ? "no" : "yes" }' "$work/k.out" <(awk '{print $1 "\t" $2}' "$work/d.out"))
    ratio=$(awk -v d="$d" -v k="$k" 'BEGIN { printf "%.1f", d / k }')
  else
    d="over" ratio="-" same="-"
  fi
  printf '%-10s %8s %10s %8s %6s\n' "$code" "$k" "$d" "$ratio" "$same"
done
