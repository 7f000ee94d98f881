#!/usr/bin/env bash
# Runs the slot fuzzer (built in FUZZ_BUILD by `make fuzz`) for SECONDS seconds. The demo slots of
# both games and the slots of tied records vorlan-fuzz-slots writes (soldier, craft and alien in
# transfer, a full TRANSFER.DAT, a 300-record ASTORE.DAT, stray bytes in empty records), packed
# into fuzz inputs, seed the corpus in FUZZ_BUILD/corpus, which keeps what the fuzzer finds
# between runs. The seeds are made again whenever a tool that makes them was rebuilt. A crash or a
# broken invariant leaves its input in FUZZ_BUILD/crashes and fails the run.
set -euo pipefail

build="$(cd "${1:?usage: tools/fuzz.sh FUZZ_BUILD SECONDS}" && pwd)"
seconds="${2:-600}"
seeds="$build/seeds"
corpus="$build/corpus"
crashes="$build/crashes"

stale=0
for tool in vorlan-make-demo vorlan-fuzz-pack vorlan-fuzz-slots; do
    if [ "$build/$tool" -nt "$seeds" ]; then stale=1; fi
done
if [ ! -d "$seeds" ] || [ "$stale" = 1 ]; then
    rm -rf "$build/demo" "$build/tied" "$seeds.tmp"
    "$build/vorlan-make-demo" "$build/demo" >/dev/null
    "$build/vorlan-fuzz-slots" "$build/tied"
    mkdir -p "$seeds.tmp"
    for kind in demo tied; do
        for game in ufo tftd; do
            for slot in "$build/$kind/$game"/GAME_*; do
                "$build/vorlan-fuzz-pack" "$game" "$slot" \
                    "$seeds.tmp/$kind-$game-$(basename "$slot")"
            done
        done
    done
    rm -rf "$seeds"
    mv "$seeds.tmp" "$seeds"
fi
mkdir -p "$corpus" "$crashes"
ASAN_OPTIONS=detect_leaks=1 "$build/vorlan-slot-fuzzer" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds"
