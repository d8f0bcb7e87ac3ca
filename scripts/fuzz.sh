#!/usr/bin/env bash
# Runs every fuzz target of a build for the given number of seconds each.
set -euo pipefail
build=${1:?build directory}
seconds=${2:-60}
shopt -s nullglob
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build/corpus/$name"
  mkdir -p "$corpus"
  seeds=(fuzz/seeds/"${name#fuzz_}")
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=5 -print_final_stats=0 "$corpus" "${seeds[@]}" \
    2>"build/$name.log" || { tail -n 60 "build/$name.log"; exit 1; }
done
