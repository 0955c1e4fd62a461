// Replacements of the non-throwing operator new that can be told to fail.
#include "failing_allocation.h"

#include <cstddef>
#include <new>

namespace {
bool g_fail = false;
}

namespace testalloc {
NothrowNewFails::NothrowNewFails() { g_fail = true; }
NothrowNewFails::~NothrowNewFails() { g_fail = false; }
}  // namespace testalloc

// Delegating to the throwing forms keeps new/delete pairs matched for the sanitizers.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_fail) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_fail) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
