// The Windows loader: LoadLibraryW on the UTF-8 path turned into UTF-16, GetProcAddress by the
// exported C name, and the system's own message text as the reason.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include "library_loader.h"

namespace simhost::detail {
namespace {

std::wstring Utf16(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

std::string Utf8(const wchar_t* text, int count) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, count, &out[0], n, nullptr, nullptr);
    return out;
}

// The system's text for the last error, without its trailing line break.
std::string LastError() {
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length ? Utf8(buffer, static_cast<int>(length)) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

void* OpenLibrary(const std::string& path, std::string& why) {
    // No error dialog for a missing dependency: the reason goes to the log instead.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryW(Utf16(path).c_str());
    if (!module) why = path + ": " + LastError();
    SetErrorMode(previous);
    return reinterpret_cast<void*>(module);
}

void* LibrarySymbol(void* handle, const std::string& name, std::string& why) {
    FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle), name.c_str());
    if (!symbol) why = LastError();
    return reinterpret_cast<void*>(symbol);
}

void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace simhost::detail
#endif
