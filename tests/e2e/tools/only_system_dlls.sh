#!/usr/bin/env bash
# Framlet.exe must run on a bare Windows: it may import only DLLs that every
# Windows ships (no MinGW runtime, no zlib, no libjpeg DLL).
# Usage: only_system_dlls.sh OBJDUMP FRAMLET_EXE
set -euo pipefail
objdump=$1
exe=$2
allowed='^(advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|ole32|oleaut32|shell32|user32|winmm|version|shlwapi|uxtheme)\.dll$'
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "no imports found in $exe" >&2; exit 1; }
status=0
for dll in $imports; do
  if ! [[ $dll =~ $allowed ]]; then
    echo "Framlet.exe imports $dll, which Windows does not ship" >&2
    status=1
  fi
done
exit $status
