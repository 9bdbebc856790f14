#!/usr/bin/env bash
# Builds Korvath and runs every test. Installs what it needs first.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$KORVATH_SOURCE/scripts/install-deps.sh" test
korvath_build -DKORVATH_WERROR=ON
cd "$KORVATH_BUILD"
# A CUPS queue that writes each job to a PDF file, for the print test; its
# scheduler is stopped however the tests end.
trap '"$KORVATH_SOURCE/scripts/print-queue.sh" stop' EXIT
eval "$("$KORVATH_SOURCE/scripts/print-queue.sh" start)" || true
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$KORVATH_JOBS" "$@"
# The core and the command line again, with AddressSanitizer and
# UndefinedBehaviorSanitizer: a write outside a buffer fails its test here.
"$KORVATH_SOURCE/scripts/print-queue.sh" stop
trap - EXIT
"$KORVATH_SOURCE/scripts/sanitize.sh" --core "$@"
