#!/usr/bin/env bash
# Builds the benchmarks, runs them briefly, then counts with callgrind the
# instructions of one plain tick, one choosing tick and one script load
# (LoadScriptText and FreeScript) on the built-in script, and of the window
# shapes on the built-in mask: a change of shape in each region mode (every
# image both ways in turn), in RegionOnDemand on a walk (its images in turn)
# and the 340 shapes of the RegionCache mode (each built on its first use).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BENCH_BUILD:-build/bench}
runs=${BENCH_RUNS:-2000}

cmake -S . -B "$build" -G Ninja -DTAZU_BENCH=ON -DTAZU_TESTS=OFF >/dev/null
cmake --build "$build" --target tazu-bench tazu-instructions tazu-scaled-ticks

echo "== Google Benchmark"
"$build/bench/tazu-bench" --benchmark_min_time=0.2

# Instructions inside the toggled function (callees included), per run, of
# one of the programs with its arguments.
count_in() {
  local function=$1 runs=$2 out
  shift 2
  out=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function" \
    --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  awk -v runs="$runs" '/^totals:/ { printf "%.0f", $2 / runs }' "$out"
  rm -f "$out"
}
# The same for tazu-instructions, inside every function named.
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
echo "shape change, walking:        $(count walk 600 'ApplyImageRegion*')"
echo "shape change, RegionCache:    $(count cached 680 'ApplyImageRegion*')"
echo "RegionCache's shapes:         $(count shapes 3 'BuildRegionCache*' 'CachedImageRegion*')"

# A tick with its move and paint, in memory, per display mode and scale: the
# same walk at each scale, so the ratios are the pixel work's.
echo "== a tick with its move and paint (callgrind), by display mode and scale"
ticks=$((runs / 2 + 1))
for mode in 0 1 2; do
  line="mode $mode:"
  for scale in 1 2 3 4; do
    line="$line  scale $scale $(count_in '*RunTicks*' "$ticks" "$build/bench/tazu-scaled-ticks" "$mode" "$scale" "$ticks")"
  done
  echo "$line"
done
