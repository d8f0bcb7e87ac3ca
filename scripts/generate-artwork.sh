#!/usr/bin/env bash
# Builds the artwork generator and redraws every picture of the program into
# resources/generated/ (commit the result). The program's build only embeds
# those files; it never runs the generator.
#   scripts/generate-artwork.sh            the resource files
#   scripts/generate-artwork.sh --look DIR  also a contact sheet and the other pictures as PNG
# ARTWORK_BUILD_DIR names another build tree for the generator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build="${ARTWORK_BUILD_DIR:-build/artwork}"
cmake -S . -B "$build" -G Ninja -DTAZU_TESTS=OFF >/dev/null
cmake --build "$build" --target tazu-artwork
tool="$build/resources/generator/tazu-artwork"
"$tool" resources/generated
if [ "${1:-}" = "--look" ] && [ -n "${2:-}" ]; then
  mkdir -p "$2"
  "$tool" --contact "$2/sheet.png" 1 170 4
  "$tool" --pictures "$2"
  echo "Pictures in $2"
fi
