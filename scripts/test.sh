#!/usr/bin/env bash
# Builds and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the desktop tests on
# X servers of their own, then the Windows build, the desktop tests again
# against it under wine, then the release packages (built, checked,
# installed and removed again), then a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== include layers (a module includes only those below it)"
scripts/check-layers.sh

echo "== plain build"
cmake -S . -B build/test -G Ninja -DTAZU_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build/sanitize -G Ninja -DTAZU_WERROR=ON -DTAZU_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/sanitize -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

echo "== desktop (the real program on Xvfb)"
scripts/desktop-tests.sh build/desktop

echo "== Windows build (mingw-w64, the same sources on the real Win32 headers)"
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DTAZU_TESTS=OFF -DTAZU_WERROR=ON >/dev/null
cmake --build build/windows -j "$jobs" --target tazu

echo "== Windows under wine (the desktop tests against tazu.exe)"
# About 2.5 minutes on 2 cores, the test build of tazu.exe included.
scripts/wine-tests.sh build/desktop build/windows

echo "== packages (.deb and Windows zip: built, checked, the .deb installed, used and removed)"
# About a minute on 2 cores: two release builds, the large icons, lintian.
scripts/package.sh build/packages
scripts/package-test.sh build/packages/tazu_*.deb build/desktop

echo "== fuzzing (short)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTAZU_FUZZ=ON -DTAZU_TESTS=OFF \
  >/dev/null
cmake --build build/fuzz -j "$jobs"
scripts/fuzz.sh build/fuzz "${FUZZ_SECONDS:-20}"
