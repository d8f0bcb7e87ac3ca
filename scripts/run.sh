#!/usr/bin/env bash
# Builds Tazu and runs it. Until the desktop window exists, this runs the cat
# without a window: tazu-lab simulates the built-in script and prints each tick.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DTAZU_TESTS=OFF >/dev/null
cmake --build build --target tazu-lab
exec build/tools/lab/tazu-lab simulate --seed "$(date +%s)" --ticks "${TICKS:-200}" "$@"
