#!/usr/bin/env bash
# The cat's cost on a desktop, side by side in one run with its yardsticks:
# the floor program (bench/floor: the RegionCache mode's work in plain XCB,
# pictures on the server, one write a tick), Debian's classic X11 desktop cat
# (oneko) and the cat in display modes 0, 1 and 2 (the test build with a
# fixed seed), each twice: with its own script, and as a character whose
# script is the same with walking made all but certain, so that it changes
# picture and place on nearly every tick as the floor program does; then
# the cat in each mode standing still (TAZU_STILL=1: its ticks change
# nothing), and the still cat of mode 1 with its About box open. Every
# program ticks every 125 ms and runs on an Xvfb of its own. Per tick:
#   own CPU     the program's processor time (the scheduler's count, all threads)
#   X server    its server's processor time less an idle Xvfb's over the same time
#   wakeups     the program's voluntary context switches
#   writes, system calls, X bytes   a separate pass under strace -f -c,
#               through a counting pass-through of the X connection
#               (bench/floor); writes tell how many ticks sent anything
#   changing ticks, bytes per changing tick   from the same pass-through:
#               a changing tick is one on which the program sends the server
#               anything, counted as a burst of bytes after 30 ms of silence
#   instructions            a separate pass under callgrind: dumped after
#               the warm-up and again SHORT seconds later
#   PSS, peak RSS           at the end of a round (smaps_rollup, VmHWM)
#   PSS alone, private      each program alone after the warm-up (no other
#               copy of it running), its PSS and the pages no other process
#               maps (Private_Clean + Private_Dirty)
#   start-up    milliseconds from exec to the first mapped window
# Rounds give medians. Then the same figures as ratios to the floor and to
# the classic cat. Run by hand; the CI only builds the floor program.
#   DURATION  seconds measured per round (default 60)
#   ROUNDS    rounds of the CPU, wakeup and memory pass (default 3)
#   STARTS    start-ups of each program, taken in turns (default 9)
#   WARMUP    seconds before measuring starts (default 20: past a cat's
#             working set's trim, at its 128th wait, 16 s at Timer 125)
#   SHORT     seconds of the strace and callgrind passes (default 15)
#   PASS=instructions   only the callgrind pass, its counts printed (about a minute)
#   BENCH_SEED      the cat's TAZU_SEED (default 5: it walks a good part of the time)
#   BENCH_DISPLAY   the first of the 40 display numbers it uses (default 170)
#   BENCH_BUILD     the build tree (default build/desktop-bench, Release)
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
rounds=${ROUNDS:-3}
starts=${STARTS:-9}
warmup=${WARMUP:-20}
short=${SHORT:-15}
seed=${BENCH_SEED:-5}
base=${BENCH_DISPLAY:-170}
build=${BENCH_BUILD:-build/desktop-bench}
ticks_per_second=8 # Timer 125 ms for every program

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAZU_TESTS=OFF \
  -DTAZU_TEST_PROGRAM=ON -DTAZU_FLOOR=ON >/dev/null
cmake --build "$build" --target tazu_testing tazu-lab tazu-floor tazu-x-bytes tazu-map-clock \
  >/dev/null
floor=$(cd "$build/bench/floor" && pwd)

work=$(mktemp -d)
cleanup() {
  [ -f "$work/pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/pids"
  rm -rf "$work"
}
trap cleanup EXIT
started() { echo "$1" >>"$work/pids"; }

programs=(floor oneko mode0 mode1 mode2 walk0 walk1 walk2 still0 still1 still2 about1)
declare -A label=([floor]="floor program (bench/floor)" [oneko]="classic cat (Debian oneko)"
  [mode0]="tazu mode 0 (Composite)" [mode1]="tazu mode 1 (RegionCache)"
  [mode2]="tazu mode 2 (RegionOnDemand)" [walk0]="tazu mode 0, walking"
  [walk1]="tazu mode 1, walking" [walk2]="tazu mode 2, walking"
  [still0]="tazu mode 0, still" [still1]="tazu mode 1, still" [still2]="tazu mode 2, still"
  [about1]="tazu mode 1, still, About open")
# Each cat runs its own copy of the program (a file of its own, so no two
# cats share the program's pages, as on a desktop with one cat).
for name in "${programs[@]}"; do
  case $name in floor | oneko) continue ;; esac
  mkdir -p "$work/$name"
  cp "$build/src/testing/tazu" "$work/$name/"
  printf '[Setup]\nMode=%d\nTimer=125\nScale=1\n' "${name: -1}" >"$work/$name/tazu.ini"
done
# The walking cat: the built-in script with the first action leading to
# the walk (action 5) 85 times in 100 and the walk to itself 98 times in
# 100; the rest as it is, so it still turns at the edges.
mkdir -p "$work/walker"
"$build/tools/lab/tazu-lab" dump-script | awk -F '\t' 'BEGIN { OFS = "\t" }
  /^A\t/ && ++action == 1 {
    count = split($3, next_actions, ","); others = ""
    for (i = 1; i <= count; i++) {
      split(next_actions[i], pair, "-")
      if (pair[1] != "5") others = others "," pair[1] "-1"
    }
    $3 = "5-" (100 - gsub(/,/, ",", others)) others
  }
  /^A\t/ && action == 5 { $3 = "5-98,1-1,6-1" }
  { print }' >"$work/walker/script.tsv"

# start_server DISPLAY: an Xvfb, once it answers; its pid in $server_pid.
start_server() {
  Xvfb ":$1" -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  started "$server_pid"
  for _ in $(seq 100); do
    DISPLAY=":$1" xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb :$1 did not start" >&2
  return 1
}

# launch NAME DISPLAY [WRAPPER...]: the program on DISPLAY, through the
# wrapper (strace, valgrind, the start-up clock) when one is given; its pid
# in $program_pid.
launch() {
  local name=$1 display=$2
  shift 2
  case $name in
    floor) DISPLAY=":$display" TAZU_FLOOR_TIMER=125 exec_in . "$@" "$floor/tazu-floor" & ;;
    oneko) DISPLAY=":$display" exec_in . "$@" "$oneko" -time 125000 & ;;
    mode*) DISPLAY=":$display" TAZU_SEED=$seed exec_in "$work/$name" "$@" ./tazu & ;;
    walk*)
      DISPLAY=":$display" TAZU_SEED=$seed exec_in "$work/$name" "$@" ./tazu \
        --character "$work/walker" &
      ;;
    still* | about*)
      DISPLAY=":$display" TAZU_SEED=$seed TAZU_STILL=1 exec_in "$work/$name" "$@" ./tazu &
      ;;
  esac
  program_pid=$!
  started "$program_pid"
}

# open_about NAME DISPLAY PATIENCE: for the About row, the About box of the
# still cat on DISPLAY (the server itself, not a counting pass-through),
# opened from its menu: a right click on the cat, then "a". Tries a few
# points of the cat, for one that is opaque; waits up to PATIENCE seconds
# for each step.
open_about() {
  [ "$1" = about1 ] || return 0
  local display=$2 patience=$3 cat="" point
  for _ in $(seq $((patience * 10))); do
    cat=$(DISPLAY=":$display" xdotool search --onlyvisible --name '^Tazu$' 2>/dev/null || true)
    cat=${cat%%$'\n'*}
    [ -n "$cat" ] && break
    sleep 0.1
  done
  [ -n "$cat" ] || { echo "no cat window on :$display" >&2; return 0; }
  for point in "25 25" "25 35" "20 30" "30 20"; do
    # shellcheck disable=SC2086 # the point is two numbers
    DISPLAY=":$display" xdotool mousemove --window "$cat" $point click 3 || true
    sleep 0.5
    DISPLAY=":$display" xdotool key a || true
    for _ in $(seq $((patience * 10))); do
      DISPLAY=":$display" xdotool search --onlyvisible --name '^About Tazu Cat$' >/dev/null 2>&1 &&
        return 0
      sleep 0.1
    done
  done
  echo "the About box did not open on :$display" >&2
}
exec_in() {
  cd "$1"
  shift
  exec "$@" >/dev/null 2>&1
}

# Ends the processes: SIGTERM, then SIGKILL to any still there after two
# seconds (oneko's handler of SIGTERM can hang).
stop() {
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    for _ in $(seq 40); do
      alive "$pid" || break
      sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# Processor seconds of every thread so far, to the nanosecond.
cpu_seconds() {
  { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } |
    awk '{ s += $1 } END { printf "%.6f", s / 1e9 }'
}
switches() {
  { cat /proc/"$1"/task/*/status 2>/dev/null || true; } |
    awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}
pss_mb() { awk '/^Pss:/ { printf "%.2f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
private_mb() {
  awk '/^Private_(Clean|Dirty):/ { s += $2 } END { printf "%.2f", s / 1024 }' \
    "/proc/$1/smaps_rollup"
}
peak_mb() { awk '/^VmHWM/ { printf "%.2f", $2 / 1024 }' "/proc/$1/status"; }

# One round: every program and an idle server side by side. Appends
# "cpu server wakeups pss peak together" per tick to $work/NAME.rounds.
round() {
  local idle i name
  declare -A server program
  start_server "$base"
  idle=$server_pid
  i=1
  for name in "${programs[@]}"; do
    start_server $((base + i))
    server[$name]=$server_pid
    launch "$name" $((base + i))
    program[$name]=$program_pid
    open_about "$name" $((base + i)) 5
    i=$((i + 1))
  done
  sleep "$warmup"
  local idle0 idle1
  declare -A p0 s0 w0
  idle0=$(cpu_seconds "$idle")
  for name in "${programs[@]}"; do
    p0[$name]=$(cpu_seconds "${program[$name]}")
    s0[$name]=$(cpu_seconds "${server[$name]}")
    w0[$name]=$(switches "${program[$name]}")
  done
  sleep "$duration"
  idle1=$(cpu_seconds "$idle")
  for name in "${programs[@]}"; do
    local pid=${program[$name]}
    awk -v p0="${p0[$name]}" -v p1="$(cpu_seconds "$pid")" -v s0="${s0[$name]}" \
      -v s1="$(cpu_seconds "${server[$name]}")" -v i0="$idle0" -v i1="$idle1" \
      -v w0="${w0[$name]}" -v w1="$(switches "$pid")" -v pss="$(pss_mb "$pid")" \
      -v peak="$(peak_mb "$pid")" -v ticks=$((duration * ticks_per_second)) 'BEGIN {
        own = (p1 - p0) * 1e6 / ticks; server = ((s1 - s0) - (i1 - i0)) * 1e6 / ticks
        printf "%.1f %.1f %.3f %s %s %.1f\n", own, server, (w1 - w0) / ticks, pss, peak,
               own + server }' \
      >>"$work/$name.rounds"
  done
  # Only once every program is measured: a program stopped earlier would
  # leave the shared pages of those measured after it split fewer ways.
  for name in "${programs[@]}"; do stop "${program[$name]}" "${server[$name]}"; done
  stop "$idle"
}

# System calls (strace -f -c attached for SHORT seconds) and bytes sent to
# the server (through tazu-x-bytes) per tick, the share of ticks that sent
# anything and the bytes per such tick, into $work/NAME.calls.
calls_and_bytes() {
  local i=0 name
  declare -A server program proxy tracer
  for name in "${programs[@]}"; do
    start_server $((base + 13 + i))
    server[$name]=$server_pid
    "$floor/tazu-x-bytes" $((base + 25 + i)) $((base + 13 + i)) >"$work/$name.bytes" &
    proxy[$name]=$!
    started "${proxy[$name]}"
    sleep 0.1
    launch "$name" $((base + 25 + i))
    program[$name]=$program_pid
    open_about "$name" $((base + 13 + i)) 5
    i=$((i + 1))
  done
  sleep "$warmup"
  for name in "${programs[@]}"; do
    timeout -s INT "$short" strace -f -c -o "$work/$name.strace" -p "${program[$name]}" \
      >/dev/null 2>&1 &
    tracer[$name]=$!
    kill -USR1 "${proxy[$name]}"
  done
  sleep "$short"
  for name in "${programs[@]}"; do kill -USR1 "${proxy[$name]}"; done
  for name in "${programs[@]}"; do wait "${tracer[$name]}" || true; done
  sleep 0.2
  for name in "${programs[@]}"; do
    local calls writes bytes
    calls=$(awk '$NF == "total" { print $4 }' "$work/$name.strace" 2>/dev/null || true)
    writes=$(awk '$NF ~ /^(write|writev|sendmsg|sendto)$/ { n += $4 } END { print n + 0 }' \
      "$work/$name.strace" 2>/dev/null || true)
    bytes=$(awk 'NR == 1 { b0 = $1; n0 = $2 } NR == 2 { print $1 - b0, $2 - n0 }' \
      "$work/$name.bytes" || true)
    awk -v c="${calls:-0}" -v w="${writes:-0}" -v b="${bytes:-0 0}" \
      -v ticks=$((short * ticks_per_second)) 'BEGIN {
        split(b, sent, " "); changing = (sent[2] > ticks) ? ticks : sent[2]
        per_change = (changing > 0) ? sent[1] / changing : 0
        printf "%.2f %.2f %.2f %.0f %.0f\n", w / ticks, c / ticks, changing / ticks,
               sent[1] / ticks, per_change }' >"$work/$name.calls"
    stop "${program[$name]}" "${proxy[$name]}" "${server[$name]}"
  done
}

# Instructions per tick in the whole process under callgrind, into
# $work/NAME.instr: a dump after the warm-up ends the start-up's count, a
# second SHORT seconds later holds the ticks alone (each dump starts the
# counters afresh). The second dump's file must exist: a dump that was not
# taken leaves "0" rather than a count that includes the start-up.
instructions() {
  local i=0 name
  declare -A server program started_at
  for name in "${programs[@]}"; do
    start_server $((base + i))
    server[$name]=$server_pid
    launch "$name" $((base + i)) valgrind --tool=callgrind \
      "--callgrind-out-file=$work/$name.callgrind"
    program[$name]=$program_pid
    i=$((i + 1))
  done
  i=0
  for name in "${programs[@]}"; do
    open_about "$name" $((base + i)) 20
    i=$((i + 1))
  done
  # Valgrind starts slowly: a longer warm-up.
  sleep $((warmup + 10))
  for name in "${programs[@]}"; do
    callgrind_control -d "${program[$name]}" >/dev/null 2>&1 || true
    started_at[$name]=$(date +%s.%N)
  done
  sleep "$short"
  for name in "${programs[@]}"; do
    callgrind_control -d "${program[$name]}" >/dev/null 2>&1 || true
    awk -v t0="${started_at[$name]}" -v t1="$(date +%s.%N)" -v rate=$ticks_per_second \
      '/^summary:/ { printf "%.0f\n", $2 / ((t1 - t0) * rate) }' "$work/$name.callgrind.2" \
      >"$work/$name.instr" 2>/dev/null || echo 0 >"$work/$name.instr"
  done
  for name in "${programs[@]}"; do stop "${program[$name]}" "${server[$name]}"; done
}

# Memory of each program alone, after the warm-up: PSS, private and
# resident pages, into $work/NAME.alone. Alone, no other copy of the
# program shares its pages, and its libraries are shared only with what
# else the machine runs; side by side (the rounds), the ten copies of the
# cat share their libraries with one another, which lowers every cat's PSS.
memory_alone() {
  local name display=$((base + 37))
  for name in "${programs[@]}"; do
    start_server "$display"
    launch "$name" "$display"
    open_about "$name" "$display" 5
    sleep "$warmup"
    echo "$(pss_mb "$program_pid") $(private_mb "$program_pid")" >"$work/$name.alone"
    stop "$program_pid" "$server_pid"
  done
}

if [ "${PASS:-}" = instructions ]; then
  instructions
  for name in "${programs[@]}"; do echo "${label[$name]}: $(cat "$work/$name.instr")"; done
  exit 0
fi
for _ in $(seq "$rounds"); do round; done
calls_and_bytes
instructions
memory_alone
# Milliseconds from exec to the mapped window, one program at a time on a
# fresh server, into $work/NAME.startup (one line a start). The programs
# take turns, so that the machine's load falls on each alike.
startup() {
  local name=$1 display=$((base + 39))
  start_server "$display"
  case $name in
    floor) DISPLAY=":$display" "$floor/tazu-map-clock" "$floor/tazu-floor" ;;
    oneko) DISPLAY=":$display" "$floor/tazu-map-clock" "$oneko" -time 125000 ;;
    mode* | still* | about*)
      (cd "$work/$name" && DISPLAY=":$display" TAZU_SEED=$seed "$floor/tazu-map-clock" ./tazu)
      ;;
    walk*)
      (cd "$work/$name" && DISPLAY=":$display" TAZU_SEED=$seed "$floor/tazu-map-clock" ./tazu \
        --character "$work/walker")
      ;;
  esac >>"$work/$name.startup" 2>/dev/null || true
  stop "$server_pid"
}
for _ in $(seq "$starts"); do
  for name in "${programs[@]}"; do startup "$name"; done
done

median() {
  sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }

# One line of figures per program: cpu server together wakeups writes calls
# changing bytes bytes-per-changing instructions pss pss-alone private peak
# startup, then the rounds' range of together.
for name in "${programs[@]}"; do
  rows="$work/$name.rounds"
  cpu=$(column_median "$rows" 1)
  xserver=$(column_median "$rows" 2)
  echo "$cpu $xserver $(awk -v a="$cpu" -v b="$xserver" 'BEGIN { print a + b }')" \
    "$(column_median "$rows" 3) $(cat "$work/$name.calls") $(cat "$work/$name.instr")" \
    "$(column_median "$rows" 4) $(cat "$work/$name.alone") $(column_median "$rows" 5)" \
    "$(median <"$work/$name.startup")" \
    "$(awk 'NR == 1 || $6 < lo { lo = $6 } NR == 1 || $6 > hi { hi = $6 }
            END { printf "%.0f–%.0f", lo, hi }' "$rows")" \
    >"$work/$name.figures"
done

echo "Per tick (Timer 125 ms, 8 ticks a second, every program on an Xvfb of its own),"
echo "medians of $rounds rounds of $duration s after $warmup s of warm-up; system calls, bytes and"
echo "instructions from passes of $short s, start-up the median of $starts starts; tazu is the"
echo "test build with TAZU_SEED=$seed:"
echo
echo "| per tick | own CPU µs | X server µs | together µs (rounds) | wakeups | writes | system calls | changing ticks | X bytes sent | X bytes per changing tick | instructions | PSS MB | PSS alone MB | private MB | peak RSS MB | start-up ms |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for name in "${programs[@]}"; do
  awk -v n="${label[$name]}" '{
    printf "| %s | %.0f | %.0f | %.0f (%s) | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f | %.0f | %.2f | %.2f | %.2f | %.2f | %.1f |\n",
      n, $1, $2, $3, $16, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15 }' \
    "$work/$name.figures"
done
echo
echo "The same as ratios: to the floor program / to the classic cat:"
echo
echo "| ratio | own CPU | X server | together | wakeups | writes | system calls | changing ticks | X bytes sent | X bytes per changing tick | instructions | PSS | PSS alone | private | peak RSS | start-up |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for name in "${programs[@]}"; do
  awk -v n="${label[$name]}" 'FNR == 1 { f++ }
    f == 1 { for (i = 1; i <= 15; i++) fl[i] = $i; next }
    f == 2 { for (i = 1; i <= 15; i++) on[i] = $i; next }
    { printf "| %s |", n
      for (i = 1; i <= 15; i++) {
        a = (fl[i] != 0) ? sprintf("%.2f", $i / fl[i]) : "–"
        b = (on[i] != 0) ? sprintf("%.2f", $i / on[i]) : "–"
        printf " %s / %s |", a, b
      }
      printf "\n" }' "$work/floor.figures" "$work/oneko.figures" "$work/$name.figures"
done
# The About box's own timer ticks every 1.5 cat ticks (the script's dialog
# tick), so its wakeups per tick of its own are the difference of the two
# still rows times 1.5.
echo
awk 'FNR == 1 { f++ } f == 1 { still = $4 } f == 2 {
       printf "The About box open: %.2f wakeups a cat tick more than the still cat, %.2f per tick of its own.\n",
         $4 - still, ($4 - still) * 1.5 }' "$work/still1.figures" "$work/about1.figures"
