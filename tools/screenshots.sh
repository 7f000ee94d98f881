#!/usr/bin/env bash
# Renders the launcher, the two game-property windows and every tab of the editor for slot 1 of
# each demo game (written by vorlan-make-demo), offscreen, to BUILD_DIR/screenshots/*.png.
set -euo pipefail

build="${1:-build}"
cmake --build "$build" --target vorlan-screenshots vorlan-make-demo >/dev/null
out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
"$build/vorlan-make-demo" "$out/games" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/vorlan-screenshots" "$out" "$build" "$out/games"
echo "Screenshots in $out:"
ls "$out"/*.png
