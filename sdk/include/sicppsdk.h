// Build basics of the host SDK: the integer typedefs, the callback and inline macros, DBL_MAX.
#pragma once
#include <stddef.h>
// DBL_MAX, as the host's header brings it (a cross build needs a forwarding FLOAT.H).
#if defined(unix)
#  include <values.h>
#else
#  include <FLOAT.H>
#endif

// LONG is 32 bits on every platform the host runs on: int on 64-bit unix, long elsewhere.
#if defined(unix) && (defined(WIN64) || defined(_WIN64) || defined(__x86_64))
typedef int LONG;
typedef unsigned int ULONG;
#else
typedef long LONG;
typedef unsigned long ULONG;
#endif
typedef int INT;
typedef unsigned int UINT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef unsigned short WORD;
typedef ULONG DWORD;
typedef long long LLONG;
typedef unsigned long long ULLONG;

#if defined(unix)
#  ifndef XSIPLUGINCALLBACK
#    define XSIPLUGINCALLBACK extern "C"
#  endif
#  define SICALLBACK extern "C" XSI::CStatus
#  define SICPPSDK_INLINE inline
#else
#  ifndef XSIPLUGINCALLBACK
#    define XSIPLUGINCALLBACK extern "C" __declspec(dllexport)
#  endif
#  define SICALLBACK extern "C" __declspec(dllexport) XSI::CStatus _cdecl
#  define SICPPSDK_INLINE __forceinline
#endif
