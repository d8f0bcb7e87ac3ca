#!/usr/bin/env bash
# Writes src/platform/posix/hot_code.ld: the functions a running cat
# executes once it has started, which the link puts together at the start of
# the program's text (see that file). Each display mode's cat runs under
# callgrind on an Xvfb of its own: the shipped program with its own script,
# alone and under a window manager (openbox), and the test build standing
# still (TAZU_STILL=1) under the manager; a dump when the start is
# handed back (the working set's trim, some ticks into the message loop)
# ends the start's count, a second one holds what ran after it: the running
# functions, added to those the list has (while the program still has them).
# Run it again when the tick's code has changed.
#   HOT_DISPLAY  the first of the 9 display numbers it uses (default 210)
#   HOT_BUILD    the build tree (default build/hot-code, Release)
#   START, WINDOW  seconds under callgrind for the start (default 30) and
#                  for running (default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
base=${HOT_DISPLAY:-210}
build=${HOT_BUILD:-build/hot-code}
start=${START:-30}
window=${WINDOW:-40}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAZU_TESTS=OFF \
  -DTAZU_TEST_PROGRAM=ON >/dev/null
cmake --build "$build" --target tazu tazu_testing >/dev/null

work=$(mktemp -d)
pids=()
programs=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop; rm -rf "$work"' EXIT

# profile NAME PROGRAM MODE DISPLAY MANAGED [VARIABLE=VALUE...]: MANAGED 1
# runs a window manager (openbox) on the display too.
profile() {
  local name=$1 program=$2 mode=$3 display=$4 managed=$5
  shift 5
  mkdir -p "$work/$name"
  cp "$program" "$work/$name/tazu"
  printf '[Setup]\nMode=%d\nTimer=125\nScale=1\n' "$mode" >"$work/$name/tazu.ini"
  Xvfb ":$display" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  if [ "$managed" = 1 ]; then
    DISPLAY=":$display" openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
  (cd "$work/$name" && HOME="$work/$name" DISPLAY=":$display" TAZU_SEED=5 exec env "$@" \
    valgrind --tool=callgrind --demangle=no --dump-after='*TrimWorkingSet*' \
    --callgrind-out-file="$work/$name/out" ./tazu \
    >/dev/null 2>&1) &
  pids+=($!)
  programs+=($!)
}

display=$base
for mode in 0 1 2; do
  profile "shipped$mode" "$build/src/tazu" "$mode" "$display" 0
  profile "managed$mode" "$build/src/tazu" "$mode" $((display + 1)) 1
  profile "still$mode" "$build/src/testing/tazu" "$mode" $((display + 2)) 1 TAZU_STILL=1
  display=$((display + 3))
done
sleep $((start + window))
for pid in "${programs[@]}"; do callgrind_control -d "$pid" >/dev/null; done
sleep 1
stop

# The functions of the program (not of its libraries) in the second dumps,
# by the names of their sections, each after the mode of the run that ran
# it: a complete-object constructor or destructor (C1, D1) is an alias of
# the base-object one (C2, D2), whose section it is in, so both names are
# listed. main and the start stay where they are. A run's dumps share one
# table of names, "(id) name" where a name first appears and "(id)" after,
# so each run's first dump is read for the names alone. Once the cat has
# handed back its start, callgrind names the program's object "???".
for run in "$work"/*/; do echo "${run}out.1" "${run}out.2"; done | xargs awk '
  function name_of(field, names,   id) {
    id = field; sub(/\).*/, "", id)
    if (sub(/^\([0-9]+\) /, "", field)) names[id] = field
    return names[id]
  }
  FNR == 1 && FILENAME ~ /out\.1$/ { split("", objects); split("", functions); object = "" }
  /^c?ob=/ { here = name_of(substr($0, index($0, "=") + 1), objects) }
  /^ob=/ { object = here }
  /^cfn=/ { name_of(substr($0, 5), functions) }
  /^fn=/ {
    name = name_of(substr($0, 4), functions)
    mode = FILENAME; sub(/\/out\.2$/, "", mode); mode = substr(mode, length(mode))
    if (FILENAME ~ /out\.2$/ && (object ~ /\/tazu$/ || object == "???") && name !~ /^0x/) {
      print mode, name
    }
  }' |
  sed -E "s/'[0-9]+$//; p; s/([CD])1([EIB])/\\12\\2/" |
  grep -v -E '^[0-9] (main|_start|\(below main\))$' >"$work/found"
nm --defined-only "$build/src/tazu" "$build/src/testing/tazu" | awk 'NF == 3 { print $3 }' |
  LC_ALL=C sort -u >"$work/defined"
# Each function's part: "running" when every mode or both kinds of mode
# (the composited one, 0, and those with regions, 1 and 2) run it,
# "composite" or "regions" when only one kind does, by the modes of this
# run's cats. What only an earlier run found stays, in its part, while the
# program has it: a run sees only what its cats happen to do in its time.
awk '
  FNR == 1 { earlier = FILENAME ~ /hot_code\.ld$/ }
  !earlier { modes[$2] = modes[$2] $1; next }
  /^  \.text\.running/ { part = $1; sub(/^\.text\./, "", part); sub(/^running\./, "", part) }
  /^    \*\(\.text\./ && !(substr($1, 9, length($1) - 9) in modes) {
    name = substr($1, 9, length($1) - 9); was[name] = part
  }
  END {
    for (name in modes) {
      composite = modes[name] ~ /0/; regions = modes[name] ~ /[12]/
      print (composite && regions ? "running" : composite ? "composite" : "regions"), name
    }
    for (name in was) print was[name], name
  }' "$work/found" src/platform/posix/hot_code.ld | LC_ALL=C sort -k2 |
  LC_ALL=C join -1 2 -2 1 -o 1.1,1.2 - "$work/defined" | LC_ALL=C sort -k1,1 -k2 >"$work/hot"

# section NAME PART: the output section of one part's functions, then a
# block skipped, so that the next is a segment of its own.
section() {
  echo "  $1 : {"
  [ "$2" = running ] && echo "    *working_set.cpp.o(.text.*)"
  awk -v part="$2" '$1 == part { print "    *(.text." $2 ")" }' "$work/hot"
  echo "  }"
  echo "  . = ALIGN(CONSTANT (MAXPAGESIZE)) + CONSTANT (MAXPAGESIZE);"
}
{
  cat <<'EOF'
/* The functions a running cat executes once it has started (made by
   scripts/hot-code.sh), and the read-only data they read. The kernel maps a
   file's pages in aligned 64 KB windows around each fault, clipped to the
   mapping, so code spread over the text keeps all of it resident. The
   running code is in segments of its own right after the procedure linkage
   table, each sized to its code: what every mode runs, what only the
   composited mode (0) runs, what only the modes with regions (1, 2) run, so
   that a cat keeps only its own kind's. The linker starts a new segment
   where the next section would skip a whole block (the rest of the text
   starts blocks further on in memory, not in the file). Their jump tables,
   strings and constants (.rodata.<function>...) go with the tables made
   read-only after relocation, whose pages a running cat keeps anyway
   (written at the start), instead of bringing back a block of the
   read-only data. Once the start is handed back (SetProcessWorkingSetSize,
   trimmed some ticks into the message loop; the trim's own code is here
   too), a running cat keeps these segments only. A function missing here
   still works: it only brings another window back. */
SECTIONS
{
EOF
  section .text.running running
  section .text.running.composite composite
  section .text.running.regions regions
  cat <<'EOF'
}
INSERT BEFORE .text;
SECTIONS
{
  .rodata.running : {
    *working_set.cpp.o(.rodata.*)
EOF
  awk '{ print "    *(.rodata." $2 " .rodata." $2 ".str* .rodata." $2 ".cst*)" }' "$work/hot" |
    LC_ALL=C sort
  cat <<'EOF'
  }
}
INSERT AFTER .data.rel.ro;
EOF
} >src/platform/posix/hot_code.ld
awk '{ count[$1]++ } END { for (part in count) printf "%s %d, ", part, count[part] }' "$work/hot"
echo "functions in src/platform/posix/hot_code.ld"
