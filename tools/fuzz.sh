#!/usr/bin/env bash
# Runs the slot fuzzer (built in FUZZ_BUILD by `make fuzz`) for SECONDS seconds. The demo slots of
# both games, packed into fuzz inputs, seed the corpus in FUZZ_BUILD/corpus, which keeps what the
# fuzzer finds between runs. A crash or a broken invariant leaves its input in FUZZ_BUILD/crashes
# and fails the run.
set -euo pipefail

build="$(cd "${1:?usage: tools/fuzz.sh FUZZ_BUILD SECONDS}" && pwd)"
seconds="${2:-600}"
seeds="$build/seeds"
corpus="$build/corpus"
crashes="$build/crashes"

if [ ! -d "$seeds" ]; then
    rm -rf "$build/demo"
    "$build/vorlan-make-demo" "$build/demo" >/dev/null
    mkdir -p "$seeds.tmp"
    for game in ufo tftd; do
        for slot in "$build/demo/$game"/GAME_*; do
            "$build/vorlan-fuzz-pack" "$game" "$slot" "$seeds.tmp/$game-$(basename "$slot")"
        done
    done
    mv "$seeds.tmp" "$seeds"
fi
mkdir -p "$corpus" "$crashes"
ASAN_OPTIONS=detect_leaks=1 "$build/vorlan-slot-fuzzer" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds"
