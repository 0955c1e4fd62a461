// Opening a plug-in library and finding its symbols by name: dlopen on unix, LoadLibraryW on
// Windows, behind one interface so that the loader reads the same on both.
#pragma once
#include <string>

namespace simhost::detail {

// The library's handle, or nullptr with the system's reason in `why`.
void* OpenLibrary(const std::string& path, std::string& why);
// The address of the exported symbol, or nullptr (with the reason in `why`, if any).
void* LibrarySymbol(void* handle, const std::string& name, std::string& why);
void CloseLibrary(void* handle);

}  // namespace simhost::detail
