#!/bin/sh
# The plug-in's sources name no compiler's builtins, attributes, pragmas or version macros
# outside simd/portability.h, so that MSVC, GCC and clang each need only that file's branch.
# Usage: find_compiler_constructs.sh REPO_ROOT
set -u
root="$1"
pattern='__attribute__|__builtin_|__declspec|__forceinline|__restrict|__asm|\basm\b|__int128|__extension__|__typeof|_Pragma|#[[:space:]]*pragma[[:space:]]+(GCC|clang|warning|loop|optimize|unroll)|__GNUC__|__clang__|_MSC_VER|__cpuid|_xgetbv|_BitScan'
found=$(cd "$root" && grep -RnE "$pattern" host core operator plugin simd | grep -v '^simd/portability\.h:')
if [ -n "$found" ]; then
  echo "find_compiler_constructs: compiler-specific code outside simd/portability.h:" >&2
  echo "$found" >&2
  exit 1
fi
# The check itself must see the constructs it looks for.
grep -qE "$pattern" "$root/simd/portability.h" || { echo "find_compiler_constructs: the pattern finds nothing in simd/portability.h" >&2; exit 1; }
exit 0
