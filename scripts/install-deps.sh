#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

packages=(
  # build and unit tests
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev libgtest-dev libgmock-dev
  libbenchmark-dev valgrind
  # the X11 half of the platform layer: Xlib, and XCB for a tick's requests and the
  # extensions (of the extensions' XCB packages only the headers, for their records'
  # layouts: none is linked); the headers of Xft (opened at run time) and of XRender (its types)
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libxcb-render0-dev
  libxcb-randr0-dev libxft-dev libxrender-dev libfontconfig-dev
  fonts-dejavu-core
  # the artwork generator and the lab's previews
  libcairo2-dev libpng-dev libgif-dev
  # desktop tests: a real X server, a window manager, a compositor and a wallpaper it
  # paints, input, screenshots and the clipboard of another program; the tests' probe asks
  # the server for shapes and the cursor with Xlib's libraries
  libxext-dev libxfixes-dev xvfb xdotool x11-utils x11-apps openbox xcompmgr hsetroot imagemagick xclip
  # the system calls of the program's wait between ticks
  strace
  # several monitors and resolution changes: Xorg with the dummy driver, and xrandr
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # the Windows build of the same sources, and wine to run it under the desktop tests
  g++-mingw-w64-x86-64 wine wine64
  # the release packages and their checks
  dpkg-dev fakeroot lintian appstream desktop-file-utils zip unzip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
