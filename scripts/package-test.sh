#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would
# (apt-get install ./tazu_*.deb), starts the installed /usr/bin/tazu on an
# X server of the test's own and saves its options there
# (tests/desktop/desktop_installed_test.cpp: the settings must land in
# ~/.config/tazu/tazu.ini), then removes the package and checks that none
# of its files is left. Needs root (or sudo) and the desktop test build.
#   scripts/package-test.sh DEB [DESKTOP_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")
build=${2:-build/desktop}
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_options=(-y -q -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive

"${sudo_cmd[@]}" apt-get install "${apt_options[@]}" "$deb" >/dev/null
files=$(dpkg -L tazu)
status=0
TAZU_INSTALLED_PROGRAM=/usr/bin/tazu "$build/tests/desktop/desktop_installed_test" || status=1
[ "$(/usr/bin/tazu --version)" = "tazu $(dpkg-query -W -f='${Version}' tazu)" ] || {
  echo "the installed tazu names another version" >&2
  status=1
}
"${sudo_cmd[@]}" apt-get purge "${apt_options[@]}" tazu >/dev/null

# Every file is gone; so is every directory no other package still owns.
while read -r path; do
  [ "$path" = "/." ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1; then continue; fi
  echo "left behind: $path" >&2
  status=1
done <<<"$files"
exit $status
