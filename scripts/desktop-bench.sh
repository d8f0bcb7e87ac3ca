#!/usr/bin/env bash
# Runs the cat for a while in each display mode on an X server of its own
# (Xvfb with its defaults) and, under the same conditions, a classic X11
# desktop cat from Debian (oneko) doing its default animation. Prints the
# program's CPU time, the X server's CPU time, the program's wakeups per
# second and its peak resident memory, side by side.
#   DURATION  seconds measured per program (default 60)
#   WARMUP    seconds before measuring starts (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
oneko=$(PATH="$PATH:/usr/games" command -v oneko || true)
if [ -z "$oneko" ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q oneko >/dev/null
  oneko=$(PATH="$PATH:/usr/games" command -v oneko)
fi
duration=${DURATION:-60}
warmup=${WARMUP:-5}
build=${BENCH_BUILD:-build/desktop-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAZU_TESTS=OFF >/dev/null
cmake --build "$build" --target tazu >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

clock_ticks=$(getconf CLK_TCK)
# Seconds of CPU (user + system) a process has used so far: the scheduler's
# own count, to the nanosecond, since the figures are hundredths of a second
# a minute, below what clock ticks tell apart. Clock ticks where the kernel
# keeps no such count.
cpu_seconds() {
  if [ -r "/proc/$1/schedstat" ]; then
    awk '{ printf "%.4f", $1 / 1e9 }' "/proc/$1/schedstat"
  else
    awk -v hz="$clock_ticks" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"
  fi
}
# Voluntary context switches so far: how often it slept and woke again.
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
peak_memory_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# measure NAME DISPLAY COMMAND...: one line of the table.
measure() {
  local name=$1 display=$2
  shift 2
  Xvfb ":$display" -nolisten tcp >/dev/null 2>&1 &
  local server=$!
  pids+=("$server")
  for _ in $(seq 50); do
    DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=":$display" "$@" >/dev/null 2>&1 &
  local program=$!
  pids+=("$program")
  sleep "$warmup"
  local p0 s0 w0 p1 s1 w1 memory
  p0=$(cpu_seconds "$program") s0=$(cpu_seconds "$server") w0=$(switches "$program")
  sleep "$duration"
  p1=$(cpu_seconds "$program") s1=$(cpu_seconds "$server") w1=$(switches "$program")
  memory=$(peak_memory_mb "$program")
  kill "$program" "$server" 2>/dev/null || true
  wait "$program" "$server" 2>/dev/null || true
  awk -v n="$name" -v p0="$p0" -v p1="$p1" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" \
    -v d="$duration" -v m="$memory" 'BEGIN {
      printf "| %s | %.3f | %.3f | %.3f | %.1f | %s |\n", n, p1 - p0, s1 - s0,
             (p1 - p0) + (s1 - s0), (w1 - w0) / d, m }' >>"$work/table"
}

run_tazu() {
  local mode=$1 dir="$work/tazu-$1"
  mkdir -p "$dir"
  cp "$build/src/tazu" "$dir/"
  printf '[Setup]\nMode=%d\n' "$mode" >"$dir/tazu.ini"
  measure "tazu, mode $mode ($2)" "$3" "$dir/tazu"
}

# Side by side in one run, each on its own server.
measure "oneko (peer)" 171 "$oneko" &
run_tazu 0 Composite 172 &
run_tazu 1 RegionCache 173 &
run_tazu 2 RegionOnDemand 174 &
wait

echo "Over ${duration} s after ${warmup} s of warm-up, at the default speed, on Xvfb:"
echo
echo "| program | its CPU (s) | X server's CPU (s) | together (s) | wakeups per second | peak resident memory (MB) |"
echo "|---|---|---|---|---|---|"
sort "$work/table"
