#!/bin/sh
# What a host sees of a plug-in library built in SDK mode: exactly the twelve callbacks exported,
# both SDK libraries recorded as needed, and nothing undefined but the SDK's own symbols (namespace
# XSI, XSI::MATH included) and the C and C++ runtimes' (versioned, or the toolchain's weak hooks).
# Usage: check_library.sh LIBRARY
set -u
library="$1"
failed=0
[ -f "$library" ] || { echo "check_library: no library at $library" >&2; exit 1; }

expected="VorlaneOp_Apply_Execute
VorlaneOp_Apply_Init
VorlaneOp_Define
VorlaneOp_Init
VorlaneOp_Menu_Init
VorlaneOp_OnEndFileImport_OnEvent
VorlaneOp_OnEndRefModelModLoad_OnEvent
VorlaneOp_OnEndSceneOpen_OnEvent
VorlaneOp_Term
VorlaneOp_Update
XSILoadPlugin
XSIUnloadPlugin"
exported=$(nm -D --defined-only "$library" | awk '{ print $3 }' | LC_ALL=C sort) || exit 1
if [ "$exported" != "$expected" ]; then
  echo "check_library: $library exports" >&2
  echo "$exported" >&2
  echo "instead of exactly the twelve callbacks" >&2
  failed=1
fi

needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') || exit 1
for sdk in libsicppsdk.so libsicoresdk.so; do
  if ! echo "$needed" | grep -qx "$sdk"; then
    echo "check_library: $library does not record $sdk as needed (it needs: $(echo $needed))" >&2
    failed=1
  fi
done

# Mangled names demangle to "XSI::..." (functions, data) or "vtable for XSI::..."; the runtime's
# carry their library's version (GLIBC_, GLIBCXX_, CXXABI_, GCC_).
others=$(nm -D --undefined-only "$library" | awk '{ print $NF }' | while read -r symbol; do
  case "$symbol" in
    *@GLIBC_* | *@GLIBCXX_* | *@CXXABI_* | *@GCC_*) continue ;;
    __gmon_start__ | _ITM_registerTMCloneTable | _ITM_deregisterTMCloneTable) continue ;;
  esac
  case "$(echo "$symbol" | c++filt)" in
    XSI::* | "vtable for XSI::"*) ;;
    *) echo "$symbol" ;;
  esac
done)
if [ -n "$others" ]; then
  echo "check_library: $library needs symbols from neither the SDK nor the runtime:" >&2
  echo "$others" | c++filt >&2
  failed=1
fi
exit $failed
