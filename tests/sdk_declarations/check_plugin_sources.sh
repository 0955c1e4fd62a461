#!/bin/sh
# Compiles every plug-in source against these declarations alone (no simulated host, no stand-in
# SDK), as the real SDK would see it: once as on Linux x86-64 (LONG is int), once with LONG as
# long, as on Windows, so that no LONG array is taken for a 32-bit int array.
# Usage: check_plugin_sources.sh COMPILER REPO_ROOT [SYSTEM_INCLUDE_DIR]
# (a MinGW-w64 compiler takes the headers' Windows branch; its <FLOAT.H> is in the third argument)
set -u
cxx="$1"
root="$2"
system="${3:-}"
decls="$root/tests/sdk_declarations/include"
failed=0
# A Windows compiler has LONG as long already (and its own headers need __x86_64).
windows=0
"$cxx" -dM -E -x c++ /dev/null | grep -q '_WIN32' && windows=1
for file in "$root"/host/*.cpp "$root"/core/*.cpp "$root"/operator/*.cpp "$root"/plugin/*.cpp; do
  for long in "" "-U__x86_64"; do
    [ "$windows" = 1 ] && [ -n "$long" ] && continue
    # Warnings fail too (a redefined callback macro is one); the vector kernels' note that their
    # wide returns need the instruction set they are built with is not about the SDK.
    # shellcheck disable=SC2086
    if ! "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Werror -Wno-psabi $long -I"$root" -I"$decls" ${system:+-isystem "$system"} "$file"; then
      echo "check_plugin_sources: ${file#$root/} does not compile against the SDK's declarations${long:+ with LONG as long}" >&2
      failed=1
    fi
  done
done
exit $failed
