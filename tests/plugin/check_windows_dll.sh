#!/bin/sh
# Reads a plug-in DLL's export and import tables with objdump -p: it must export exactly the
# names of the Linux export map (no ordinals without a name, no decorated C++ names) and import
# from the two SDK DLLs and the system's C runtime and kernel only.
# Usage: check_windows_dll.sh OBJDUMP DLL EXPORT_MAP
set -eu
objdump="$1"
dll="$2"
map="$3"
tables=$("$objdump" -p "$dll")

expected=$(sed -n 's/^[[:space:]]*\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$map" | sort)
exported=$(printf '%s\n' "$tables" | awk '
  /^\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
  inside && /^[[:space:]]*\[/ { print $NF; next }
  inside { inside = 0 }' | sort)
count=$(printf '%s\n' "$tables" | awk '/^Number in:/ { n = 1; next } n && /Export Address Table/ { print $NF; exit }')
ok=0

if [ "$exported" != "$expected" ]; then
  echo "check_windows_dll: $dll exports other names than $map:" $exported >&2
  ok=1
fi
names=$(printf '%s\n' "$exported" | grep -c . || true)
if [ -z "$count" ] || [ "$((0x$count))" -ne "$names" ]; then
  echo "check_windows_dll: $dll has ${count:-no} export address entries for $names names" >&2
  ok=1
fi

imports=$(printf '%s\n' "$tables" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for dll_name in $imports; do
  case "$dll_name" in
    sicppsdk.dll | sicoresdk.dll | kernel32.dll | msvcrt.dll) ;;
    *) echo "check_windows_dll: $dll imports from $dll_name" >&2; ok=1 ;;
  esac
done
printf '%s\n' "$imports" | grep -qx sicppsdk.dll || { echo "check_windows_dll: $dll does not import sicppsdk.dll" >&2; ok=1; }

echo "exports:"; printf '  %s\n' $exported
echo "imports:"; printf '  %s\n' $imports
exit $ok
