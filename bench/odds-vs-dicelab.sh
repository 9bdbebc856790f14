#!/usr/bin/env bash
# Exact odds, whole process against whole process: korvath-cli odds CODE --format tsv
# against Debian's dicelab (dicelab -c) on the same distribution, a sum of N dice
# of S sides. Rounds alternate the two programs; each run gives its wall time and
# peak memory (GNU time "%e %M"). dicelab is held to a time and memory cap and
# reported as "over" past it.
#
# Then every printed digit of korvath-cli against exact big-integer counts
# (bench/odds-precision.py), in the same run.
#
# Usage: bench/odds-vs-dicelab.sh [ROUNDS]     (default 5)
# Installs dicelab and GNU time with apt-get when they are missing (this script
# only), and builds korvath-cli in release mode beside scripts/bench.sh's build.
set -euo pipefail
export LC_ALL=C  # the clock, awk and sort read numbers with a decimal point
cd "$(dirname "$0")/.."
source scripts/common.sh
source bench/comparison.sh

rounds=${1:-5}
cap_seconds=60
cap_kib=$((4 * 1024 * 1024))  # 4 GB of address space
codes=(3d6 100d6 1000d6 3000d6 10000d6 1000d100)

bench_install odds-vs-dicelab dicelab hyperfine python3 time:/usr/bin/time
bench_build_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run OUTPUT COMMAND...: runs the command once under GNU time, output to
# OUTPUT; prints "SECONDS E KIB": the wall time in microseconds from bash's own
# clock (no process of its own inside the timed span; it includes starting
# GNU time, the same for both programs), GNU time's %e (in hundredths) and its
# peak memory %M. Prints "over" when the run failed or hit a cap.
run() {
  local output=$1; shift
  local start end status=0
  start=$EPOCHREALTIME
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$output" 2>/dev/null || status=$?
  end=$EPOCHREALTIME
  if [ "$status" -ne 0 ]; then echo over; return; fi
  awk -v s="$start" -v e="$end" '{printf "%.4f %s %d\n", e - s, $1, $2}' "$work/time"
}

# dicelab under its caps: the time by timeout, the memory by ulimit.
dicelab_run() {
  local output=$1 scheme=$2
  (ulimit -v "$cap_kib"; run "$output" timeout "$cap_seconds" dicelab -c -f "$scheme")
}

# hf_seconds RUNS COMMAND...: the mean wall time of RUNS runs of the command,
# started directly (no shell) by hyperfine, in seconds. Process start-up on a
# virtual machine costs milliseconds, and a shell or GNU time around the
# program would add their own; hyperfine subtracts nothing and adds nothing.
hf_seconds() {
  local runs=$1; shift
  hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/hf.json" -- "$(printf '%q ' "$@")" \
    >/dev/null 2>&1 || { echo over; return; }
  sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/hf.json" | head -1
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else printf "%.4f\n", v[int((NR + 1) / 2)]}'; }

# The two outputs agree when each probability of korvath-cli rounds to
# dicelab's six decimals (within half a unit of the sixth, plus rounding).
agree() {
  awk -F'\t' 'NR == FNR { p[$1 + 0] = $2; next }
              { v = $1 + 0; if (!(v in p) || (p[v] - $2 > 5.01e-7 || $2 - p[v] > 5.01e-7)) bad = 1; n++ }
              END { print (bad || n != length(p)) ? "no" : "yes" }' "$1" "$2"
}

printf '%-9s %10s %6s %8s %10s %6s %8s %8s %6s\n' code "korvath s" "%e" MB "dicelab s" "%e" MB ratio agree
for code in "${codes[@]}"; do
  count=${code%%d*} sides=${code#*d}
  echo "sum $count#d$sides" >"$work/scheme"
  : >"$work/k.times"; : >"$work/k.e"; : >"$work/k.mem"; : >"$work/d.times"; : >"$work/d.e"; : >"$work/d.mem"
  dicelab_over=""
  for ((r = 1; r <= rounds; r++)); do
    # Memory and the outputs from one run under GNU time (dicelab under its
    # caps), the wall time from hyperfine: the two programs take turns.
    read -r _ ke km < <(run "$work/k.out" "$cli" odds "$code" --format tsv)
    echo "$ke" >>"$work/k.e"; echo "$km" >>"$work/k.mem"
    hf_seconds 5 "$cli" odds "$code" --format tsv >>"$work/k.times"
    if [ -z "$dicelab_over" ]; then
      result=$(dicelab_run "$work/d.out" "$work/scheme")
      if [ "$result" = over ]; then
        dicelab_over=1
      else
        read -r ds de dm <<<"$result"
        echo "$de" >>"$work/d.e"; echo "$dm" >>"$work/d.mem"
        # Slow runs once a round; quick ones as often as korvath's.
        if awk -v s="$ds" 'BEGIN { exit !(s > 1) }'; then
          echo "$ds" >>"$work/d.times"
        else
          hf_seconds 5 dicelab -c -f "$work/scheme" >>"$work/d.times"
        fi
      fi
    fi
  done
  k_s=$(median <"$work/k.times"); k_e=$(median <"$work/k.e"); k_mb=$(sort -g "$work/k.mem" | tail -1 | awk '{printf "%.1f", $1 / 1024}')
  if [ -n "$dicelab_over" ]; then
    d_s="over"; d_e="-"; d_mb="-"; ratio="-"; same="-"
  else
    d_s=$(median <"$work/d.times"); d_e=$(median <"$work/d.e"); d_mb=$(sort -g "$work/d.mem" | tail -1 | awk '{printf "%.1f", $1 / 1024}')
    ratio=$(awk -v d="$d_s" -v k="$k_s" 'BEGIN { printf "%.1f", (k > 0 ? d / k : 0) }')
    same=$(agree "$work/k.out" "$work/d.out")
  fi
  printf '%-9s %10s %6s %8s %10s %6s %8s %8s %6s\n' "$code" "$k_s" "$k_e" "$k_mb" "$d_s" "$d_e" "$d_mb" "$ratio" \
    "$same"
done
echo "Median wall time of $rounds alternating rounds (seconds: the mean of 5 runs started by hyperfine," \
  "or one run by bash's clock where dicelab takes over a second; and GNU time's %e); peak" \
  "memory (%M) the largest, in MB; ratio = dicelab / korvath wall time; agree: every probability" \
  "rounds to dicelab's six decimals. dicelab is capped at ${cap_seconds} s and" \
  "$((cap_kib / 1024 / 1024)) GB (\"over\" past it)."
echo
echo "Every printed figure against exact big-integer counts (bench/odds-precision.py):"
python3 bench/odds-precision.py "$cli" 3d6 100d100 300d20 1000d6 2000d2 || echo "odds-precision: a figure is wrong"
