#!/bin/sh
# The stand-in's sicppsdk.dll exports the members that the host's DLL exports although they are
# written inline in the class: a client built without optimisation imports them instead of
# inlining (the destructors of Application, CPointRefArray and CQuaternion).
# Usage: check_sdk_dll_exports.sh OBJDUMP DLL
set -eu
tables=$("$1" -p "$2")
missing=""
for symbol in _ZN3XSI11ApplicationD1Ev _ZN3XSI14CPointRefArrayD1Ev _ZN3XSI4MATH11CQuaternionD1Ev; do
  printf '%s\n' "$tables" | grep -qE "\] $symbol\$" || missing="$missing $symbol"
done
if [ -n "$missing" ]; then
  echo "check_sdk_dll_exports: $2 does not export:$missing" >&2
  exit 1
fi
