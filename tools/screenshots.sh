#!/usr/bin/env bash
# Renders the launcher, the two game-property windows and every tab of the editor for a generated
# save of each game, offscreen, to BUILD_DIR/screenshots/*.png.
set -euo pipefail

build="${1:-build}"
cmake --build "$build" --target vorlan-screenshots >/dev/null
out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/vorlan-screenshots" "$out" "$build"
echo "Screenshots in $out:"
ls "$out"/*.png
