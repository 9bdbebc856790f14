# Shared by the scripts: where the build goes (outside the source tree).
KORVATH_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_hash=$(printf '%s' "$KORVATH_SOURCE" | md5sum | cut -c1-8)
KORVATH_BUILD=${KORVATH_BUILD:-${XDG_CACHE_HOME:-$HOME/.cache}/korvath/build-$_hash}
KORVATH_JOBS=${KORVATH_JOBS:-$(nproc)}

korvath_build() {
  # korvath_build [cmake -D options...]
  cmake -S "$KORVATH_SOURCE" -B "$KORVATH_BUILD" -G Ninja "$@" >/dev/null
  cmake --build "$KORVATH_BUILD" -j "$KORVATH_JOBS"
}
