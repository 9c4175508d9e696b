#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for the given number of seconds;
# fails on any finding. Seeds in fuzz/seeds/<target>/ start each corpus.
set -euo pipefail
build="$1"; seconds="$2"
seeds="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/seeds"
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets built"; exit 0; fi
# Findings of an earlier run were reported then; only this run's count.
rm -f "$build"/fuzz/crash-* "$build"/fuzz/leak-* "$build"/fuzz/timeout-* "$build"/fuzz/oom-*
for target in "${targets[@]}"; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    corpora=("$corpus")
    [ -d "$seeds/$name" ] && corpora+=("$seeds/$name")
    echo "-- $name for ${seconds}s"
    status=0
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/" \
        "${corpora[@]}" >"$build/fuzz/$name.log" 2>&1 || status=$?
    grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|SUMMARY|BINGO' "$build/fuzz/$name.log" || true
    # libFuzzer leaves a crash-*, leak-*, timeout-* or oom-* artifact for every finding.
    artifacts=("$build"/fuzz/crash-* "$build"/fuzz/leak-* "$build"/fuzz/timeout-* "$build"/fuzz/oom-*)
    if [ "$status" -ne 0 ] || [ ${#artifacts[@]} -ne 0 ]; then
        echo "fuzzer $name found a fault (exit $status; log $build/fuzz/$name.log)" >&2
        tail -n 30 "$build/fuzz/$name.log" >&2
        exit 1
    fi
done
