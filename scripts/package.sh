#!/usr/bin/env bash
# Builds the release packages and checks them:
#   OUT/tazu_VERSION_ARCH.deb          the Linux program for Debian (its files
#                                      are what `cmake --install` installs)
#   OUT/tazu-VERSION-windows.zip       tazu.exe (stripped), README.txt, LICENSE.txt
# OUT is build/packages unless given. The checks: lintian (no errors),
# appstreamcli (no network), desktop-file-validate and the zip's contents.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/packages}
jobs=${JOBS:-$(nproc)}
version=$(sed -n 's/^project(Tazu VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
linux=build/package-linux
windows=build/package-windows
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/tazu_*.deb "$out"/tazu-*-windows.zip  # one of each, for the stage that installs it

echo "-- the Linux program, installed into a staging tree"
cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAZU_TESTS=OFF -DTAZU_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$linux" -j "$jobs" --target tazu tazu-artwork
stage=$(pwd)/$linux/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$linux" --strip >/dev/null

echo "-- the Debian package"
doc=$stage/usr/share/doc/tazu
rm "$doc/LICENSE"  # Debian keeps the licence in the copyright file
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: tazu"
  echo
  echo "Files: *"
  echo "Copyright: 2026 The Tazu developers"
  echo "License: Expat"
  sed -n '3,$p' LICENSE | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
printf 'tazu (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
  "$version" "$version" "Tazu developers <tazu@example.org>" "Fri, 25 Dec 2026 12:00:00 +0000" |
  gzip -9n >"$doc/changelog.gz"
gzip -9n "$stage/usr/share/man/man6/tazu.6"
# The X extensions are spoken to with XCB's core alone (extension_requests.h):
# none of their libraries is to be loaded, each costing every running cat pages.
if readelf -d "$stage/usr/bin/tazu" |
  grep -E 'NEEDED.*lib(xcb-(shape|xfixes|render|randr)|Xext|Xfixes|Xrender|Xrandr)\.'; then
  echo "tazu links an X extension's library" >&2
  exit 1
fi
# Xft is opened at run time, so the linker's list does not name it.
shlibs=$(cd "$linux" && mkdir -p debian &&
  printf 'Source: tazu\n\nPackage: tazu\nArchitecture: any\n' >debian/control &&
  dpkg-shlibdeps -O -e"$stage/usr/bin/tazu" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
mkdir -p "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: tazu
Version: $version
Architecture: $arch
Maintainer: Tazu developers <tazu@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $shlibs, libxft2
Recommends: fonts-dejavu-core
Section: x11
Priority: optional
Description: cat that wanders over the desktop
 Tazu is a desktop companion: a small animated cat in a frameless, shaped
 window that stays above the other windows and wanders over the desktop by
 itself, choosing each next action by chance from a built-in script. Its
 menu sets the display mode, the margins that fence it in and its speed.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
deb=$out/tazu_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
lintian --fail-on error "$deb"
appstreamcli validate --no-net "$stage/usr/share/metainfo/io.tazu.Tazu.metainfo.xml"
desktop-file-validate "$stage/usr/share/applications/tazu.desktop"
for side in 16 32 48 64 128 256; do
  icon=$stage/usr/share/icons/hicolor/${side}x$side/apps/tazu.png
  # Drawn at its size, with the desktop showing through round the face.
  [ "$(identify -format '%wx%h %A' "$icon")" = "${side}x$side True" ] ||
    { echo "$icon: $(identify "$icon")" >&2; exit 1; }
done
echo "$deb"

echo "-- the Windows zip"
cmake -S . -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTAZU_TESTS=OFF -DTAZU_WERROR=ON >/dev/null
cmake --build "$windows" -j "$jobs" --target tazu
files=$windows/zip
rm -rf "$files" && mkdir -p "$files"
cp "$windows/src/tazu.exe" "$files/"
sed "s/@PROJECT_VERSION@/$version/" packaging/README-windows.txt | sed 's/$/\r/' >"$files/README.txt"
sed 's/$/\r/' LICENSE >"$files/LICENSE.txt"
zip=$out/tazu-$version-windows.zip
rm -f "$zip"
(cd "$files" && zip -q -X "$zip" tazu.exe README.txt LICENSE.txt)
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$listed" = "LICENSE.txt README.txt tazu.exe " ] || { echo "zip holds: $listed" >&2; exit 1; }
if x86_64-w64-mingw32-objdump -h "$files/tazu.exe" | grep -q '\.debug'; then
  echo "tazu.exe is not stripped" >&2
  exit 1
fi
echo "$zip"
