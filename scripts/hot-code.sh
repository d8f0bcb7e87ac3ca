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
# by the names of their sections: a complete-object constructor or
# destructor (C1, D1) is an alias of the base-object one (C2, D2), whose
# section it is in, so both names are listed. main and the start stay where
# they are. A run's dumps share one table of names, "(id) name" where a name
# first appears and "(id)" after, so each run's first dump is read for the
# names alone. Once the cat has handed back its start, callgrind names the
# program's object "???".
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
    if (FILENAME ~ /out\.2$/ && (object ~ /\/tazu$/ || object == "???") && name !~ /^0x/) print name
  }' |
  sed -E "s/'[0-9]+$//; p; s/([CD])1([EIB])/\\12\\2/" |
  grep -v -E '^(main|_start|\(below main\))$' >"$work/found"
# What an earlier run found stays while the program has it: a run sees only
# what its cats happen to do in its time.
sed -n -E 's/^    \*\(\.text\.(.*)\)$/\1/p' src/platform/posix/hot_code.ld >>"$work/found"
nm --defined-only "$build/src/tazu" "$build/src/testing/tazu" | awk 'NF == 3 { print $3 }' |
  LC_ALL=C sort -u >"$work/defined"
LC_ALL=C sort -u "$work/found" | LC_ALL=C comm -12 - "$work/defined" >"$work/hot"

{
  cat <<'EOF'
/* The functions a running cat executes once it has started (made by
   scripts/hot-code.sh), and the read-only data they read. The kernel maps a
   file's pages in aligned 64 KB windows around each fault, clipped to the
   mapping, so code spread over the text keeps all of it resident. The
   running code is a segment of its own right after the procedure linkage
   table, sized to it: the linker starts a new segment where the next
   section would skip a whole block (the rest of the text starts a block
   further on in memory, not in the file). Their jump tables, strings and
   constants (.rodata.<function>...) go with the tables made read-only after
   relocation, whose pages a running cat keeps anyway (written at the
   start), instead of bringing back a block of the read-only data. Once the
   start is handed back (SetProcessWorkingSetSize, trimmed some ticks into
   the message loop; the trim's own code is here too), a running cat keeps
   the running code's segment. A function missing here still works: it only
   brings another window back. */
SECTIONS
{
  .text.running : {
    *working_set.cpp.o(.text.*)
EOF
  sed -E 's/^(.*)$/    *(.text.\1)/' "$work/hot"
  cat <<'EOF'
  }
  . = ALIGN(CONSTANT (MAXPAGESIZE)) + CONSTANT (MAXPAGESIZE);
}
INSERT BEFORE .text;
SECTIONS
{
  .rodata.running : {
    *working_set.cpp.o(.rodata.*)
EOF
  sed -E 's/^(.*)$/    *(.rodata.\1 .rodata.\1.str* .rodata.\1.cst*)/' "$work/hot"
  cat <<'EOF'
  }
}
INSERT AFTER .data.rel.ro;
EOF
} >src/platform/posix/hot_code.ld
echo "$(wc -l <"$work/hot") functions in src/platform/posix/hot_code.ld"
