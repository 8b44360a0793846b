#!/usr/bin/env bash
# Installs the dependencies, builds the program, creates the demo world in a program folder
# (default ~/tavrine-demo) and starts the desktop program on it in a day-month-year locale.
# Without a display it stops after building the world and prints how to run it headless.
set -eu
cd "$(dirname "$0")/.."
folder=${1:-$HOME/tavrine-demo}
./scripts/install-deps.sh
./scripts/build.sh build -DTAVRINE_BUILD_TESTS=OFF -DTAVRINE_BUILD_BENCH=OFF
./build/src/cli/tavrine-bridge demo --folder "$folder" --replace
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the desktop program is not started."
  echo "Run the headless command above, then follow \"A day with the demo world\" in README.md."
  exit 0
fi
exec env LC_ALL=en_GB.UTF-8 LANG=en_GB.UTF-8 ./build/src/cli/tavrine-bridge --folder "$folder"
