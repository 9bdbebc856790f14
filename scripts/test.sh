#!/usr/bin/env bash
# Builds Korvath and runs every test. Installs what it needs first.
#   scripts/test.sh [--quick] [ctest options]
# First every C++ file of src, tests, bench and fuzz must be formatted as
# .clang-format says, and after the build src/ must pass clang-tidy's checks
# (.clang-tidy); after the whole suite the core and the command line run again
# with the sanitizers. --quick (or KORVATH_QUICK=1), for a quick local run,
# skips all three: only the build and the suite.
set -euo pipefail
source "$(dirname "$0")/common.sh"
quick=${KORVATH_QUICK:-0}
if [ "${1:-}" = "--quick" ]; then
  quick=1
  shift
fi
"$KORVATH_SOURCE/scripts/install-deps.sh" test
if [ "$quick" != 1 ]; then
  echo "test: checking the formatting (clang-format)" >&2
  (cd "$KORVATH_SOURCE" && find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror)
fi
korvath_build -DKORVATH_WERROR=ON
# clang-tidy over src/, with the checks of .clang-tidy (about 8 minutes on two
# cores); a quick run skips it.
[ "$quick" = 1 ] || "$KORVATH_SOURCE/scripts/tidy.sh"
cd "$KORVATH_BUILD"
# A CUPS queue that writes each job to a PDF file, for the print test; its
# scheduler is stopped however the tests end.
trap '"$KORVATH_SOURCE/scripts/print-queue.sh" stop' EXIT
eval "$("$KORVATH_SOURCE/scripts/print-queue.sh" start)" || true
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$KORVATH_JOBS" "$@"
"$KORVATH_SOURCE/scripts/print-queue.sh" stop
trap - EXIT
[ "$quick" = 1 ] && exit 0
# The core and the command line again, with AddressSanitizer and
# UndefinedBehaviorSanitizer: a write outside a buffer fails its test here.
"$KORVATH_SOURCE/scripts/sanitize.sh" --core "$@"
