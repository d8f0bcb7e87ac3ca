#!/usr/bin/env bash
# Checks tazu.exe's command line under wine: --version and an unknown option,
# then --autostart on and off, read back from the registry with
# `wine reg query`. Takes a second or two in a prefix that exists already.
#   WINEPREFIX=DIR scripts/wine-autostart-check.sh TAZU_EXE
set -euo pipefail
exe=$(realpath "$1")
: "${WINEPREFIX:?the wine prefix to use}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
fail() {
  echo "wine command line: $*" >&2
  exit 1
}

[ "$(wine "$exe" --version | tr -d '\r')" = "tazu $(sed -n \
  's/^project(Tazu VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")" ] ||
  fail "--version printed another text"
status=0
wine "$exe" --no-such-option >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status, not 2"

wine "$exe" --autostart on --settings 'C:\cat.ini' >/dev/null
value=$(wine reg query "$key" /v Tazu | tr -d '\r' | sed -n 's/^ *Tazu *REG_SZ *//p')
expected="\"$(winepath -w "$exe")\" --settings \"C:\\cat.ini\""
[ "$value" = "$expected" ] || fail "Run value is [$value], not [$expected]"
wine "$exe" --autostart off >/dev/null
if wine reg query "$key" /v Tazu >/dev/null 2>&1; then fail "Run value left after off"; fi
echo "wine command line: version, usage error and autostart as expected"
