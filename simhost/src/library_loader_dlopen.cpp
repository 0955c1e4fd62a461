// The unix loader: dlopen with every symbol bound at once, kept local to the library.
#if !defined(_WIN32)
#include <dlfcn.h>
#include "library_loader.h"

namespace simhost::detail {

void* OpenLibrary(const std::string& path, std::string& why) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        why = reason ? reason : "unknown error";
    }
    return handle;
}

void* LibrarySymbol(void* handle, const std::string& name, std::string& why) {
    dlerror();
    void* symbol = dlsym(handle, name.c_str());
    if (!symbol)
        if (const char* reason = dlerror()) why = reason;
    return symbol;
}

void CloseLibrary(void* handle) { dlclose(handle); }

}  // namespace simhost::detail
#endif
