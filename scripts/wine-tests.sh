#!/usr/bin/env bash
# The desktop tests against the Windows build: tazu.exe (mingw-w64) run by
# Debian's wine on the same X servers, by the same test programs that drive
# the Linux build. One wine prefix is made here, once; each test runs in a
# copy of its own (hard links, with the registry and the files beside it
# copied). The tests that cannot apply under wine are skipped by the
# fixture, which says why. Then the command line: --version, a usage error,
# --autostart on/off in the registry.
#   scripts/wine-tests.sh [DESKTOP_BUILD] [WINDOWS_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
desktop_build=${1:-build/desktop}
windows_build=${2:-build/windows}
scripts/install-deps.sh
# The test build of tazu.exe (fixed seed, still cat), as the Linux tests run,
# and the Windows program whose windows stand for another program's there.
cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DTAZU_TESTS=OFF -DTAZU_WERROR=ON -DTAZU_TEST_PROGRAM=ON >/dev/null
cmake --build "$windows_build" -j "${JOBS:-$(nproc)}" --target tazu_testing tazu_plain_window
cmake -S . -B "$desktop_build" -G Ninja -DTAZU_WERROR=ON -DTAZU_DESKTOP_TESTS=ON >/dev/null
cmake --build "$desktop_build" -j "${JOBS:-$(nproc)}"
exe=$(find "$PWD/$windows_build" -path '*/testing/tazu.exe' -type f | head -n1)
plain_window=$(find "$PWD/$windows_build" -name tazu_plain_window.exe -type f | head -n1)

work=$(mktemp -d /tmp/tazu-wine-XXXXXX)
server=
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# wineboot wants a display; the first free one from TAZU_TEST_DISPLAY.
first=${TAZU_TEST_DISPLAY:-50}
for ((n = first; n < first + 40; ++n)); do
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset -displayfd 3 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do [ -s "$work/display" ] || ! kill -0 "$server" 2>/dev/null && break; sleep 0.1; done
  if kill -0 "$server" 2>/dev/null && [ "$(head -n1 "$work/display")" = "$n" ]; then break; fi
  kill "$server" 2>/dev/null || true
  server=
done
[ -n "$server" ] || { echo "no display for wineboot" >&2; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo "making the wine prefix"
DISPLAY=:$n WINEPREFIX=$work/prefix wineboot -i >"$work/wineboot.log" 2>&1
WINEPREFIX=$work/prefix wineserver -w
kill "$server"
server=

TAZU_TEST_WINE_EXE=$exe TAZU_TEST_WINE_PREFIX=$work/prefix TAZU_TEST_WINE_WINDOW=$plain_window \
  ctest --test-dir "$desktop_build" -L desktop --output-on-failure -j "${DESKTOP_JOBS:-4}"
# The command line of tazu.exe, and its Run value read back with reg query.
WINEPREFIX=$work/prefix scripts/wine-autostart-check.sh "$exe"
