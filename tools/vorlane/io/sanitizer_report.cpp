#include "io/sanitizer_report.h"
#include <algorithm>

namespace vorlane {

bool ReportsOurFault(const std::string& errors) {
    if (errors.find(": runtime error: ") != std::string::npos) return true;
    size_t at = errors.find("ERROR: AddressSanitizer");
    if (at == std::string::npos) at = errors.find("ERROR: LeakSanitizer");
    if (at == std::string::npos) return false;
    // A want of memory is the file's demand, as std::bad_alloc is without the sanitizer, whose
    // allocator stops the child instead of throwing.
    const std::string header = errors.substr(at, errors.find('\n', at) - at);
    for (const char* want : {"out of memory", "failed to allocate", "exceeds maximum supported size", "rss-limit-exceeded"})
        if (header.find(want) != std::string::npos) return false;
    while ((at = errors.find('\n', at)) != std::string::npos) {
        ++at;
        const size_t end = std::min(errors.find('\n', at), errors.size());
        const std::string line = errors.substr(at, end - at);
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        // The sanitizer's own frames, and the allocation and memory functions it stands in for
        // (clang links them into this program, so the library name does not tell them apart).
        const size_t in = line.find(" in ");
        const std::string function = in == std::string::npos ? "" : line.substr(in + 4, line.find_first_of(" (", in + 4) - in - 4);
        bool runtime = false;
        for (const char* mark : {"__interceptor", "__asan", "__sanitizer", "__lsan", "libasan", "liblsan", "libclang_rt",
                                 "libsanitizer", "compiler-rt"})
            runtime = runtime || line.find(mark) != std::string::npos;
        for (const char* name : {"operator", "malloc", "calloc", "realloc", "free", "memcpy", "memmove", "memset", "memcmp",
                                 "strlen", "strcmp", "strncmp", "strcpy", "strncpy", "posix_memalign", "aligned_alloc"})
            runtime = runtime || function == name;
        if (runtime) continue;
        return line.find(".so") == std::string::npos;
    }
    return true;  // a report without a frame to tell: taken as ours, so that it is seen
}

}  // namespace vorlane
