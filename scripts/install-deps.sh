#!/usr/bin/env bash
# Installs the Debian packages Korvath needs, and nothing when they are already there.
# Usage: scripts/install-deps.sh [build|test|run|fuzz|look]...   (default: build)
# build and test bring clang-format and clang-tidy too, for the checks of the code.
set -euo pipefail

want=()
add() { want+=("$@"); }
[ $# -eq 0 ] && set -- build
for what in "$@"; do
  case "$what" in
    build) add cmake ninja-build g++ pkgconf qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation \
               libcairo2-dev libpango1.0-dev libcups2-dev fonts-noto-core fonts-dejavu-core nlohmann-json3-dev \
               qt6-l10n-tools libgmp-dev clang-format clang-tidy ;;
    test) add cmake ninja-build g++ pkgconf qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation \
              libcairo2-dev libpango1.0-dev libcups2-dev fonts-noto-core fonts-dejavu-core nlohmann-json3-dev \
              qt6-l10n-tools libgmp-dev clang-format clang-tidy \
              cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils unrtf locales \
              desktop-file-utils appstream groff-base man-db shared-mime-info xdg-utils libglib2.0-bin ;;
    run) add cmake ninja-build g++ pkgconf qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation \
             libcairo2-dev libpango1.0-dev libcups2-dev fonts-noto-core fonts-dejavu-core nlohmann-json3-dev qt6-l10n-tools ;;
    fuzz) add cmake ninja-build clang libclang-rt-14-dev pkgconf libcairo2-dev libpango1.0-dev fonts-noto-core fonts-dejavu-core nlohmann-json3-dev fonts-liberation ;;
    look) add xvfb xdotool imagemagick time ;;
    *) echo "install-deps: unknown set '$what'" >&2; exit 2 ;;
  esac
done

missing=()
mapfile -t want < <(printf '%s\n' "${want[@]}" | sort -u)
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
