#!/usr/bin/env bash
# The desktop tests: the real tazu on X servers of the tests' own. Each test
# starts its own Xvfb on a free display (from TAZU_TEST_DISPLAY, default 50,
# upwards), with openbox and xcompmgr where it needs them, drives the cat
# with xdotool and checks what the server reports. No display of yours is
# touched. JOBS limits the build's jobs, DESKTOP_JOBS the tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/desktop}
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DTAZU_WERROR=ON -DTAZU_DESKTOP_TESTS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
# Every test runs once: a test that fails fails the stage.
ctest --test-dir "$build" -L desktop --output-on-failure -j "${DESKTOP_JOBS:-4}"
