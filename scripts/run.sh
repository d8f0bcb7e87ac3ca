#!/usr/bin/env bash
# Builds Tazu and starts the cat on your X display. The cat keeps its
# settings in tazu.ini beside the executable (build/src/tazu.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
Tazu needs an X display to live on, and DISPLAY is not set.

On a desktop, run this from a terminal of that desktop. Without one, start a
virtual X server and show the cat there:

  Xvfb :1 -screen 0 1024x768x24 &      # Debian package xvfb
  DISPLAY=:1 scripts/run.sh

(import -display :1 -window root cat.png takes a screenshot of it.)
TEXT
  exit 1
fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DTAZU_TESTS=OFF >/dev/null
cmake --build build --target tazu
exec build/src/tazu "$@"
