#!/usr/bin/env bash
# Builds Korvath and runs every test. Installs what it needs first.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$KORVATH_SOURCE/scripts/install-deps.sh" test
korvath_build
cd "$KORVATH_BUILD"
if [ -x "$KORVATH_SOURCE/scripts/print-queue.sh" ]; then
  # A CUPS queue that writes each job to a file, for the print test.
  eval "$("$KORVATH_SOURCE/scripts/print-queue.sh" start)" || true
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$KORVATH_JOBS" "$@"
