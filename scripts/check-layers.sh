#!/usr/bin/env bash
# Fails when an include points the wrong way: a module of src/ may include
# its own headers and those of the modules below it, and of the platform
# only its interfaces (the Win32 header, the settings' place, the program's
# start, a character's files, the full-screen check, the fault switches);
# the platform includes itself and base only.
set -euo pipefail
cd "$(dirname "$0")/../src"
modules=(base settings script engine render dialogs shell)
platform_interfaces=" platform/winapi.h platform/settings_place.h platform/program_start.h \
platform/data_files.h platform/full_screen.h \
platform/fault/fault_injection.h "

rank() {
  local i
  for i in "${!modules[@]}"; do
    if [ "${modules[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

bad=0
while IFS= read -r -d '' file; do
  owner=${file%%/*}
  while IFS= read -r included; do
    target=${included%%/*}
    allowed=1
    if [ "$owner" = platform ]; then
      [ "$target" = platform ] || [ "$target" = base ] || allowed=0
    elif [ "$target" = platform ]; then
      [[ "$platform_interfaces" == *" $included "* ]] || allowed=0
    else
      target_rank=$(rank "$target")
      [ "$target_rank" -ge 0 ] && [ "$target_rank" -le "$(rank "$owner")" ] || allowed=0
    fi
    if [ "$allowed" = 0 ]; then
      echo "src/$file includes \"$included\", which is not below it" >&2
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0')
exit "$bad"
