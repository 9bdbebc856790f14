# Shared by the benchmarks that compare korvath-cli with other programs
# (sourced after scripts/common.sh).

# bench_install NAME PACKAGE...: installs with apt-get the packages whose
# program is missing; each PACKAGE is "package" or "package:/path/of/program".
bench_install() {
  local name=$1 missing=() entry package program
  shift
  for entry in "$@"; do
    package=${entry%%:*} program=${entry#*:}
    [ "$entry" = "$package" ] && program=$package
    if [[ "$program" == /* ]]; then [ -x "$program" ] || missing+=("$package"); else
      command -v "$program" >/dev/null || missing+=("$package"); fi
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "$name: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# bench_build_cli: builds korvath-cli in release mode beside scripts/bench.sh's
# build and sets `cli` to it.
bench_build_cli() {
  "$KORVATH_SOURCE/scripts/install-deps.sh" build
  KORVATH_BUILD="$KORVATH_BUILD-bench"
  cmake -S "$KORVATH_SOURCE" -B "$KORVATH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVATH_GUI=OFF \
    -DBUILD_TESTING=OFF -DKORVATH_BENCH=ON >/dev/null
  cmake --build "$KORVATH_BUILD" -j "$KORVATH_JOBS" --target korvath-cli >/dev/null
  cli="$KORVATH_BUILD/korvath-cli"
}
