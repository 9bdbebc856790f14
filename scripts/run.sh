#!/usr/bin/env bash
# Builds Korvath and starts it in the player's folder, $XDG_DATA_HOME/korvath
# (by default ~/.local/share/korvath): the first start copies the bundled game
# data there, and the settings and the player's edits stay there for the next
# start. Installs what it needs first. Arguments go to the program
# (korvath --data FOLDER plays in FOLDER instead).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$KORVATH_SOURCE/scripts/install-deps.sh" run
korvath_build -DBUILD_TESTING=OFF -DKORVATH_BENCH=OFF
# Started from a folder without races.dat, the program chooses the player's
# folder and makes it its working folder.
cd /
exec "$KORVATH_BUILD/korvath" "$@"
