#!/usr/bin/env bash
# Starts the editor on demo game folders: BUILD_DIR/demo holds them (made on first use),
# BUILD_DIR/run is the working folder with a Vorlan.cfg pointing at them (one that exists there
# is left alone, so settings made in the editor survive).
set -euo pipefail

build="$(cd "${1:?usage: tools/run-demo.sh BUILD_DIR}" && pwd)"
demo="$build/demo"
run="$build/run"

if [ ! -d "$demo/ufo" ] || [ ! -d "$demo/tftd" ]; then
    "$build/vorlan-make-demo" "$demo"
fi
mkdir -p "$run"
if [ ! -e "$run/Vorlan.cfg" ]; then
    printf 'UFO=%s/ufo/\nXCOM=%s/tftd/\n' "$demo" "$demo" > "$run/Vorlan.cfg"
fi
cd "$run"
exec "$build/vorlan"
