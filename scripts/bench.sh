#!/usr/bin/env bash
# Builds the benchmarks, runs them briefly, then counts with callgrind the
# instructions of one plain tick, one choosing tick and one script load
# (LoadScriptText and FreeScript) on the built-in script, and of the window
# shapes on the built-in mask: a change of shape in each region mode (every
# image both ways in turn) and start-up's 340 shapes of the RegionCache mode.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BENCH_BUILD:-build/bench}
runs=${BENCH_RUNS:-2000}

cmake -S . -B "$build" -G Ninja -DTAZU_BENCH=ON -DTAZU_TESTS=OFF >/dev/null
cmake --build "$build" --target tazu-bench tazu-instructions

echo "== Google Benchmark"
"$build/bench/tazu-bench" --benchmark_min_time=0.2

# Instructions inside the toggled functions (callees included), per run.
count() {
  local operation=$1 runs=$2
  shift 2
  local toggles=() out
  for function in "$@"; do toggles+=(--toggle-collect="$function"); done
  out=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no "${toggles[@]}" --callgrind-out-file="$out" \
    "$build/bench/tazu-instructions" "$operation" "$runs" 2>/dev/null
  awk -v runs="$runs" '/^totals:/ { printf "%.0f", $2 / runs }' "$out"
  rm -f "$out"
}

echo "== instructions (callgrind)"
echo "plain tick:    $(count plain "$runs" 'TickStep*')"
echo "choosing tick: $(count choose "$runs" 'TickStep*')"
echo "LoadScript:    $(count load $((runs / 20 + 1)) 'LoadScriptText*' 'FreeScript*')"
echo "shape change, RegionOnDemand: $(count shape 680 'ApplyImageRegion*')"
echo "shape change, RegionCache:    $(count cached 680 'ApplyImageRegion*')"
echo "RegionCache's shapes:         $(count shapes 3 'BuildRegionCache*')"
