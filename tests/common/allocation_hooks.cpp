// Replacements of operator new and delete: the non-throwing forms can be told to fail, and all
// of them count.
#include "common/allocation_hooks.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
bool g_fail = false;
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace testalloc {
NothrowNewFails::NothrowNewFails() { g_fail = true; }
NothrowNewFails::~NothrowNewFails() { g_fail = false; }
std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace testalloc

// Every form allocates with malloc and frees with free, so that pairs stay matched for the sanitizers.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// The non-throwing forms delegate to the counting ones.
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
