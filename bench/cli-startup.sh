#!/usr/bin/env bash
# The smallest jobs, whole process against whole process: one roll and the odds
# of 3d6, where starting the program is nearly all of the time. korvath-cli
# against Debian's rolldice and dicelab on the same dice, side by side in one
# run. (bench/roll-vs-rolldice.sh and bench/odds-vs-dicelab.sh compare the big
# jobs.)
#
#   one roll    korvath-cli roll -- 4d6dl1 | rolldice 4d6s1 | dicelab -r: sum(high 3 4#d6)
#   odds 3d6    korvath-cli odds 3d6       |                | dicelab -c: sum 3#d6
#
# Each round runs every command of a job in turn, 20 times each, started
# directly by hyperfine (no shell around a program); the table gives the median
# over the rounds of each round's median, and the ratio of each peer's time to
# korvath-cli's (above 1: korvath-cli starts faster). The rounds spread the
# noise of a shared machine over the programs alike.
#
# Usage: bench/cli-startup.sh [ROUNDS]     (default 15)
# Installs rolldice, dicelab and hyperfine with apt-get when they are missing
# (this script only), and builds korvath-cli in release mode beside
# scripts/bench.sh's build. Run it under the build lock
# (flock /tmp/korvath-build.lock bench/cli-startup.sh) so that no build competes
# for the processor while it measures.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source scripts/common.sh
source bench/comparison.sh

rounds=${1:-15}
rolldice=/usr/games/rolldice
bench_install cli-startup rolldice:/usr/games/rolldice dicelab hyperfine python3
bench_build_cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "sum(high 3 4#d6)" >"$work/roll.dicelab"
echo "sum 3#d6" >"$work/odds.dicelab"

# The jobs: a name, then the commands of korvath-cli, rolldice and dicelab ("-"
# where the program has no such job), each a string of words.
jobs=(
  "one roll (4d6, the lowest dropped)|$cli roll -- 4d6dl1|$rolldice 4d6s1|dicelab -r -f $work/roll.dicelab"
  "odds of 3d6|$cli odds 3d6|-|dicelab -c -f $work/odds.dicelab"
)
programs=(korvath-cli rolldice dicelab)

# Each command must run and print something before it is timed.
for job in "${jobs[@]}"; do
  IFS='|' read -r _ k r d <<<"$job"
  for command in "$k" "$r" "$d"; do
    [ "$command" = - ] && continue
    # shellcheck disable=SC2086  # a command is a string of words
    [ -n "$($command 2>/dev/null)" ] || { echo "cli-startup: '$command' printed nothing" >&2; exit 1; }
  done
done

for ((round = 1; round <= rounds; round++)); do
  for ((j = 0; j < ${#jobs[@]}; j++)); do
    IFS='|' read -r _ k r d <<<"${jobs[j]}"
    parts=("$k" "$r" "$d") commands=() who=()
    for ((c = 0; c < 3; c++)); do
      [ "${parts[c]}" = - ] && continue
      commands+=("${parts[c]}") who+=("${programs[c]}")
    done
    hyperfine -N --style none --warmup 3 --runs 20 --output null --export-json "$work/hf.json" -- \
      "${commands[@]}" >/dev/null 2>&1
    # Each command's median in milliseconds, appended to the job's file of that program.
    python3 -c 'import json, sys
for r, who in zip(json.load(open(sys.argv[1]))["results"], sys.argv[2:]):
    print("%.4f" % (r["median"] * 1000), file=open(sys.argv[1] + "." + who, "a"))' "$work/hf.json" "${who[@]}"
    for name in "${who[@]}"; do cat "$work/hf.json.$name" >>"$work/$j.$name"; rm "$work/hf.json.$name"; done
  done
done

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else printf "%.2f\n", v[int((NR + 1) / 2)]}'; }
ratio() { awk -v p="$1" -v k="$2" 'BEGIN { if (p == "-" || k == "-" || k == 0) print "-"; else printf "%.2f", p / k }'; }
echo "Start-up on the smallest jobs: median of $rounds rounds of each round's median of 20 runs, in ms"
echo "(ratio = the peer's time / korvath-cli's: above 1, korvath-cli is the faster)"
printf '%-36s %12s %10s %7s %10s %7s\n' job korvath-cli rolldice ratio dicelab ratio
declare -A t
for ((j = 0; j < ${#jobs[@]}; j++)); do
  IFS='|' read -r name _ <<<"${jobs[j]}"
  for program in "${programs[@]}"; do
    if [ -s "$work/$j.$program" ]; then t[$program]=$(median <"$work/$j.$program"); else t[$program]=-; fi
  done
  printf '%-36s %12s %10s %7s %10s %7s\n' "$name" "${t[korvath-cli]}" "${t[rolldice]}" \
    "$(ratio "${t[rolldice]}" "${t[korvath-cli]}")" "${t[dicelab]}" "$(ratio "${t[dicelab]}" "${t[korvath-cli]}")"
done
