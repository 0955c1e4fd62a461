// The plug-in's one view of the host SDK: every plug-in source includes the SDK through here,
// so that a build against the real SDK changes this folder alone.
#pragma once
#include <xsisdk/sdk.h>

// Exported callbacks: plain C names, the only symbols the library shows the host.
#if defined(_WIN32)
#  define XSIPLUGINCALLBACK extern "C" __declspec(dllexport)
#else
#  define XSIPLUGINCALLBACK extern "C" __attribute__((visibility("default")))
#endif
