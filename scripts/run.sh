#!/usr/bin/env bash
# Builds Korvath and starts it on a fresh copy of the bundled game data,
# outside the source tree. Installs what it needs first.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$KORVATH_SOURCE/scripts/install-deps.sh" run
korvath_build -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
play=$(mktemp -d "${TMPDIR:-/tmp}/korvath-play.XXXXXX")
cp -r "$KORVATH_SOURCE/gamedata/." "$play/"
echo "Korvath: playing in $play" >&2
cd "$play"
exec "$KORVATH_BUILD/korvath" "$@"
