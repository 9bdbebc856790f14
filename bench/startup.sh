#!/usr/bin/env bash
# Start-up of korvath against a bare Qt program (bench/startup_baseline.cpp: a
# frameless 400 x 300 splash until it is on screen, then a 640 x 480 window),
# from the start of the process to its main window on screen, on a virtual
# screen (Xvfb). Both programs end once that window is exposed
# (KORVATH_EXIT_WHEN_SHOWN=1). Runs alternate, after one warm-up run of each.
#
# Each optimisation of the start-up (src/gui/toolkit/startup_switches.h) is
# measured too: korvath runs again with each one switched off in turn
# (KORVATH_STARTUP_WITHOUT), so that its share shows beside the others.
#
# Usage: bench/startup.sh [RUNS]   (default 10 runs of each)
# Builds both in release mode first. Run it under the build lock
# (flock /tmp/korvath-build.lock bench/startup.sh) so that no build competes
# for the processor while it measures.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
runs=${1:-10}
KORVATH_BUILD="$KORVATH_BUILD-startup"
"$KORVATH_SOURCE/scripts/install-deps.sh" build look
cmake -S "$KORVATH_SOURCE" -B "$KORVATH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVATH_GUI=ON \
  -DBUILD_TESTING=OFF -DKORVATH_BENCH=ON >/dev/null
cmake --build "$KORVATH_BUILD" -j "$KORVATH_JOBS" --target korvath startup_baseline >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/korvath-startup.XXXXXX")
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual screen on a free display number, which Xvfb writes to a pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$work/display" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

# Korvath plays in a copy of the bundled game data; both programs get a home
# and caches of their own, kept between runs as a user's would be.
mkdir -p "$work/play" "$work/home"
cp -r "$KORVATH_SOURCE/gamedata/." "$work/play/"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb KORVATH_EXIT_WHEN_SHOWN=1 HOME="$work/home"
export XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# measure NAME PROGRAM [WITHOUT]: one run, with the optimisations WITHOUT
# switched off; appends "wall_ms cpu_ms peak_kb" to $work/NAME.
measure() {
  local start end
  start=$(date +%s%N)
  (cd "$work/play" && KORVATH_STARTUP_WITHOUT="${3:-}" timeout 60 /usr/bin/time -f "%U %S %M" -o "$work/time" \
    "$2" >/dev/null 2>&1) || {
    echo "startup.sh: $1 failed" >&2
    exit 1
  }
  end=$(date +%s%N)
  read -r user sys peak <"$work/time"
  echo "$(((end - start) / 1000000)) $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }') $peak" \
    >>"$work/$1"
}

baseline="$KORVATH_BUILD/bench/startup_baseline"
korvath="$KORVATH_BUILD/korvath"
switches=(picture-cache button-style band-backgrounds strip-frames combo-look build-font)
measure warmup "$baseline"
measure warmup "$korvath"
for ((i = 0; i < runs; i++)); do
  measure baseline "$baseline"
  measure korvath "$korvath"
  for switch in "${switches[@]}"; do
    measure "without-$switch" "$korvath" "$switch"
  done
done

# median FILE COLUMN
median() { cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
names=(baseline korvath)
for switch in "${switches[@]}"; do names+=("without-$switch"); done
declare -A m
for name in "${names[@]}"; do
  for col in 1 2 3; do m[$name,$col]=$(median "$work/$name" "$col"); done
done
echo "Start-up to the main window on screen, median of $runs runs each (Xvfb :$display)"
echo "(ratios against the bare Qt program; 'share' is what switching the optimisation off adds to korvath's wall time)"
printf '%-26s %8s %8s %9s %8s %8s %8s %8s\n' "" "wall ms" "CPU ms" "peak MB" "wall x" "CPU x" "peak x" "share"
for name in "${names[@]}"; do
  printf '%-26s %8s %8s %9.1f %8.2f %8.2f %8.2f %8s\n' "$name" "${m[$name,1]}" "${m[$name,2]}" \
    "$(awk -v k="${m[$name,3]}" 'BEGIN { print k / 1024 }')" \
    "$(awk -v a="${m[$name,1]}" -v b="${m[baseline,1]}" 'BEGIN { print a / b }')" \
    "$(awk -v a="${m[$name,2]}" -v b="${m[baseline,2]}" 'BEGIN { print (b > 0) ? a / b : 0 }')" \
    "$(awk -v a="${m[$name,3]}" -v b="${m[baseline,3]}" 'BEGIN { print a / b }')" \
    "$(case $name in without-*) awk -v a="${m[$name,1]}" -v b="${m[korvath,1]}" 'BEGIN { printf "%+.0f%%", (a - b) * 100 / b }' ;; *) echo "" ;; esac)"
done
