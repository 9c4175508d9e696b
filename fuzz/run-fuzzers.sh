#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for the given number of seconds;
# fails on any finding.
set -euo pipefail
build="$1"; seconds="$2"
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets built"; exit 0; fi
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    echo "-- $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/" "$corpus" 2>&1 \
        | grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|SUMMARY|BINGO' || true
    # libFuzzer leaves a crash-*, leak-* or timeout-* artifact for every finding.
    if compgen -G "$build/fuzz/crash-*" >/dev/null || compgen -G "$build/fuzz/leak-*" >/dev/null \
        || compgen -G "$build/fuzz/timeout-*" >/dev/null; then
        echo "fuzzer $name found a fault" >&2
        exit 1
    fi
done
