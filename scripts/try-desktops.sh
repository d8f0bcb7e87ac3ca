#!/usr/bin/env bash
# Tries the cat on the X servers of three Wayland desktops (Xwayland), each
# nested on an Xvfb of its own: weston (x11 backend, pixman), kwin_wayland
# and mutter. On each it starts the test build's still cat and checks what
# a user would: the cat is unmanaged where the program put it, its menu
# opens at the pointer and answers its keys, a drag moves it, the About
# dialog opens and the compositor lives on, the walking cat walks. It
# prints one line per desktop and leaves a screenshot of each in the
# output folder. Not part of the CI (the README says what it costs).
#   [DESKTOPS="weston kwin"] scripts/try-desktops.sh [build] [output folder] [first display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/desktop}
out=${2:-build/desktops-tried}
first=${3:-${TAZU_TEST_DISPLAY:-70}}

packages=(weston kwin-wayland mutter xwayland dbus xvfb xdotool x11-utils imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DTAZU_WERROR=ON -DTAZU_DESKTOP_TESTS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tazu_testing
tazu=$(find "$PWD/$build" -path '*/testing/tazu' -type f | head -n1)
mkdir -p "$out"
work=$(mktemp -d /tmp/tazu-desktops-XXXXXX)
started=()
# The process `pid` and all it started, deepest first: a compositor's
# Xwayland and helpers outlive a session bus told to end.
tree_of() {
  ps -eo pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END { for (p in parent) { d = 0; q = p; while (q in parent && q != root) { q = parent[q]; ++d }
            if (q == root) print d, p } }' | sort -rn | awk '{print $2}'
}
cleanup() {
  local pid
  for pid in "${started[@]}"; do
    # shellcheck disable=SC2046
    kill $(tree_of "$pid") 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

start() { # log, command...: started in the background, its pid remembered
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  started+=($!)
}

# The first display number from `n` on that no server has taken.
free_display() {
  local n=$1
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# The display of the Xwayland that the process `pid` started (its descendant).
xwayland_of() {
  local pid=$1 children
  for _ in $(seq 100); do
    children=$(ps -eo pid=,ppid=,args= | awk -v root="$pid" '
      { parent[$1] = $2; line[$1] = $0 }
      END { for (p in line) { q = p; while (q in parent && q != root) q = parent[q];
              if (q == root && line[p] ~ /Xwayland :[0-9]+/) print line[p] } }')
    if [[ $children =~ Xwayland\ (:[0-9]+) ]]; then
      echo "${BASH_REMATCH[1]}"
      return
    fi
    sleep 0.1
  done
}

cat_line() { DISPLAY=$1 xwininfo -root -tree 2>/dev/null | grep -E '"Tazu": \(.*50x50' | head -n1; }
# The cat's place, "x y", from its line.
cat_place() { cat_line "$1" | sed -E 's/.* 50x50\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2/'; }
# Where the program's menu is, as "x y": its window has no name (unmanaged,
# or under Xwayland managed and framed), and it is gone once closed.
popup_places() {
  DISPLAY=$1 xwininfo -root -tree 2>/dev/null |
    awk '/\(has no name\): \("tazu" "Tazu"\)/ { split($NF, p, "+"); print p[2], p[3] }'
}
cat_shown() { [ -n "$(cat_line "$1")" ]; }
cat_at() { [ "$(cat_place "$1")" = "$2 $3" ]; }
popup_at() { [ "$(popup_places "$1")" = "$2 $3" ]; }
no_popup() { [ -z "$(popup_places "$1")" ]; }
about_shown() { DISPLAY=$1 xwininfo -root -tree 2>/dev/null | grep -q '"About Tazu Cat"'; }
x_answers() { DISPLAY=$1 xdpyinfo >/dev/null 2>&1; }
wait_for() { # seconds, command... (run again until it succeeds)
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
yes_no() { if "$@"; then echo yes; else echo no; fi; }

# Checks the cat on Xwayland display `x`, giving input on display `input`.
check() {
  local name=$1 x=$2 input=$3 host=$4 compositor=$5
  start "$work/$name-still.log" env DISPLAY="$x" TAZU_SEED=1 TAZU_STILL=1 "$tazu"
  local still=${started[-1]}
  if ! wait_for 10 cat_shown "$x"; then
    printf '%-8s no cat window\n' "$name"
    return
  fi
  sleep 1 # shaped and painted
  local unmanaged
  unmanaged=$(DISPLAY=$x xwininfo -id "$(cat_line "$x" | awk '{print $1}')" |
    grep -q 'Override Redirect State: yes' && echo yes || echo no)
  read -r cx cy <<<"$(cat_place "$x")"
  local px=$((cx + 25)) py=$((cy + 28))
  DISPLAY=$input xdotool mousemove 10 10 sleep 0.2 mousemove "$px" "$py" sleep 0.4 click 3
  local menu
  menu=$(yes_no wait_for 5 popup_at "$x" "$px" "$py")
  DISPLAY=$input xdotool key c
  local keys
  keys=$(yes_no wait_for 2 no_popup "$x")
  # Else "Continue", the first item, is clicked.
  [ "$keys" = yes ] || DISPLAY=$input xdotool mousemove $((px + 64)) $((py + 21)) sleep 0.2 \
    mousemove $((px + 65)) $((py + 21)) sleep 0.2 click 1
  sleep 0.5
  DISPLAY=$input xdotool mousemove "$px" "$py" sleep 0.3 mousedown 1 sleep 0.2 \
    mousemove $((px + 20)) $((py + 10)) sleep 0.2 mousemove 300 250 sleep 0.2 \
    mousemove 400 300 sleep 0.4 mouseup 1
  local drag
  drag=$(yes_no wait_for 2 cat_at "$x" 375 272)
  DISPLAY=$input xdotool mousemove 400 300 sleep 0.3 click 3 sleep 0.8 \
    mousemove 464 394 sleep 0.2 mousemove 465 394 sleep 0.3 click 1
  local about
  about=$(yes_no wait_for 5 about_shown "$x")
  sleep 1
  DISPLAY=$host import -window root "$out/$name.png"
  local alive
  alive=$(yes_no kill -0 "$compositor")
  kill "$still" 2>/dev/null || true
  start "$work/$name-walk.log" env DISPLAY="$x" TAZU_SEED=1 "$tazu"
  local walker=${started[-1]} places
  wait_for 10 cat_shown "$x" || true
  places=$(for _ in $(seq 40); do cat_place "$x"; sleep 0.1; done | sort -u | wc -l)
  kill "$walker" 2>/dev/null || true
  printf '%-8s unmanaged %-3s menu at the pointer %-3s menu keys %-3s drag %-3s About %-3s' \
    "$name" "$unmanaged" "$menu" "$keys" "$drag" "$about"
  printf ' compositor alive %-3s walked through %s places\n' "$alive" "$places"
}

host_server() { # the display number: an Xvfb of 1400x900 on it
  start "$work/xvfb-$1.log" Xvfb ":$1" -screen 0 1400x900x24 -nolisten tcp
  wait_for 10 test -e "/tmp/.X11-unix/X$1"
}

try_weston() {
  local h
  h=$(free_display "$first")
  host_server "$h"
  mkdir -m700 "$work/weston"
  start "$work/weston.log" env XDG_RUNTIME_DIR="$work/weston" DISPLAY=":$h" weston \
    --backend=x11-backend.so --use-pixman --xwayland --socket=wl-tazu-weston --width=1280 \
    --height=800 --idle-time=0
  local compositor=${started[-1]} x
  wait_for 20 grep -q 'xserver listening on display' "$work/weston.log"
  x=$(sed -nE 's/.*xserver listening on display (:[0-9]+).*/\1/p' "$work/weston.log")
  # Its Xwayland starts with the first client; input from the host's XTest
  # did not reach X clients here, XTest on the Xwayland itself does.
  DISPLAY=$x xdpyinfo >/dev/null 2>&1 || true
  check weston "$x" "$x" ":$h" "$compositor"
}

try_kwin() {
  local h
  h=$(free_display "$first")
  host_server "$h"
  mkdir -m700 "$work/kwin-run" "$work/kwin-home"
  # The packaged binary has a file capability a container refuses.
  install -m755 /usr/bin/kwin_wayland "$work/kwin_wayland"
  start "$work/kwin.log" env XDG_RUNTIME_DIR="$work/kwin-run" HOME="$work/kwin-home" \
    DISPLAY=":$h" dbus-run-session "$work/kwin_wayland" --x11-display ":$h" --xwayland \
    --width 1280 --height 800 --socket wl-tazu-kwin --no-lockscreen
  local compositor=${started[-1]} x
  x=$(xwayland_of "$compositor")
  wait_for 20 x_answers "$x" || true
  check kwin "$x" ":$h" ":$h" "$compositor"
}

try_mutter() {
  local h
  h=$(free_display "$first")
  host_server "$h"
  mkdir -m700 "$work/mutter-run"
  start "$work/mutter.log" env XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/mutter-run" \
    DISPLAY=":$h" MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x800 dbus-run-session mutter --nested \
    --wayland --wayland-display wl-tazu-mutter
  local compositor=${started[-1]} x
  wait_for 20 grep -q 'Using public X11 display' "$work/mutter.log"
  x=$(sed -nE 's/.*Using public X11 display (:[0-9]+).*/\1/p' "$work/mutter.log")
  XAUTHORITY=$(find "$work/mutter-run" -maxdepth 1 -name ".mutter-Xwaylandauth.*" | head -n1)
  export XAUTHORITY
  wait_for 20 x_answers "$x" || true
  check mutter "$x" ":$h" ":$h" "$compositor"
  unset XAUTHORITY
}

# DESKTOPS names the ones to try, of "weston kwin mutter".
for desktop in ${DESKTOPS:-weston kwin mutter}; do "try_$desktop"; done
echo "screenshots in $out"
