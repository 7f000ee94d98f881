#!/usr/bin/env bash
# Renders the launcher, the two game-property windows and every tab and panel of the editor for
# slot 1 of each demo game (written by vorlan-make-demo), offscreen, to BUILD_DIR/screenshots/*.png,
# again at the scale factors 1.5 and 2, and all of it once more with the English language file in
# english/ below each folder.
set -euo pipefail

build="${1:-build}"
cmake --build "$build" --target vorlan-screenshots vorlan-make-demo >/dev/null
out="$build/screenshots"
data="$(cd "$(dirname "$0")/../data" && pwd)"
rm -rf "$out"
mkdir -p "$out"
for scale in 1 1.5 2; do
    folder="$out"
    [ "$scale" = 1 ] || folder="$out/scale-$scale"
    for language in german english; do
        dir="$folder"
        args=()
        if [ "$language" = english ]; then
            dir="$folder/english"
            args=("$data/English.txt")
        fi
        mkdir -p "$dir"
        "$build/vorlan-make-demo" "$dir/games" >/dev/null
        QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
            "$build/tools/screenshots/vorlan-screenshots" "$dir" "$build" "$dir/games" \
            "${args[@]}"
    done
done
echo "Screenshots in $out (scale-1.5/, scale-2/, and english/ in each):"
ls "$out"/*.png
