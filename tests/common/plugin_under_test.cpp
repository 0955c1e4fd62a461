// Loading a library and finding its exports as the host's loader does on each platform.
#include "common/plugin_under_test.h"

#include <cstdio>
#include <string>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace testplugin {

void* ExportOf(const char* path, const char* name) {
#if defined(_WIN32)
    const std::string narrow(path);
    const std::wstring wide(narrow.begin(), narrow.end());  // the build's paths are ASCII
    HMODULE library = LoadLibraryW(wide.c_str());
    void* symbol = library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
    const std::string reason = library ? "no such export" : "cannot load it (error " + std::to_string(GetLastError()) + ")";
#else
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void* symbol = library ? dlsym(library, name) : nullptr;
    const std::string reason = library ? "no such export" : dlerror();
#endif
    if (!symbol) {
        std::fprintf(stderr, "%s, %s: %s\n", path, name, reason.c_str());
        std::abort();
    }
    return symbol;
}

}  // namespace testplugin
