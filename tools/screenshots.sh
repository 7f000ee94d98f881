#!/usr/bin/env bash
# Renders the launcher, the two game-property windows and every tab of the editor for slot 1 of
# each demo game (written by vorlan-make-demo), offscreen, to BUILD_DIR/screenshots/*.png, and
# again at the scale factors 1.5 and 2.
set -euo pipefail

build="${1:-build}"
cmake --build "$build" --target vorlan-screenshots vorlan-make-demo >/dev/null
out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
"$build/vorlan-make-demo" "$out/games" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/vorlan-screenshots" "$out" "$build" "$out/games"
# The same at the larger scales a desktop may set, each into a folder of its own.
for scale in 1.5 2; do
    mkdir -p "$out/scale-$scale"
    "$build/vorlan-make-demo" "$out/scale-$scale/games" >/dev/null
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
        "$build/tools/screenshots/vorlan-screenshots" "$out/scale-$scale" "$build" \
        "$out/scale-$scale/games"
done
echo "Screenshots in $out (and scale-1.5/, scale-2/):"
ls "$out"/*.png
