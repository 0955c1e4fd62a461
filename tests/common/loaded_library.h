// The address of an exported symbol of a library this process has already loaded, looked up
// the way the host's loader does on each platform; nullptr when the library is not loaded.
#pragma once
#include <string>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace testlib {

inline void* LoadedSymbol(const std::string& path, const char* name) {
#if defined(_WIN32)
    const std::wstring wide(path.begin(), path.end());  // the build's paths are ASCII
    HMODULE module = GetModuleHandleW(wide.c_str());
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
#else
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return nullptr;
    void* symbol = dlsym(library, name);
    dlclose(library);  // the host's own reference keeps it loaded
    return symbol;
#endif
}

}  // namespace testlib
