#!/usr/bin/env bash
# Builds Korvath and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of their own, and runs the tests there:
#   scripts/sanitize.sh [--core] [ctest options]
# --core builds only the core, the command line and their tests (the step of
# scripts/test.sh); without it, the window program and its tests too.
# A report of either sanitizer fails the test that made it. Warnings do not stop
# this build: with the sanitizers GCC warns falsely inside the standard library.
set -euo pipefail
source "$(dirname "$0")/common.sh"
gui=ON
if [ "${1:-}" = "--core" ]; then
  gui=OFF
  shift
fi
KORVATH_BUILD="$KORVATH_BUILD-sanitize"
[ "$gui" = OFF ] && KORVATH_BUILD="$KORVATH_BUILD-core"
"$KORVATH_SOURCE/scripts/install-deps.sh" test
sanitizers="-fsanitize=address,undefined"
korvath_build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_GUI=$gui -DKORVATH_BENCH=OFF -DKORVATH_WERROR=OFF \
  "-DCMAKE_CXX_FLAGS=$sanitizers -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers"
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$KORVATH_SOURCE/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$KORVATH_BUILD"
if [ "$gui" = ON ]; then
  trap '"$KORVATH_SOURCE/scripts/print-queue.sh" stop' EXIT
  eval "$("$KORVATH_SOURCE/scripts/print-queue.sh" start)" || true
fi
echo "sanitize: running the tests built with AddressSanitizer and UndefinedBehaviorSanitizer" >&2
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1200 -j "$KORVATH_JOBS" "$@"
