// Asking for weight rows ahead of their use. The point loops that read only a row's non-zero
// weights spend long enough on each group of rows that the processor's own prefetching falls
// behind on rows of many cache lines (measured: the blend a third faster at 64 columns).
#pragma once
#include <cstddef>

#include "simd/portability.h"

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

// Rows asked for this many points ahead of the one being read (measured flat from 48 to 192).
constexpr std::size_t kPrefetchPoints = 64;

// The rows of points first .. first + n − 1, each count doubles of weights, into the cache.
VORLANE_FORCE_INLINE void PrefetchRows(const double* weights, std::size_t count, std::size_t first, std::size_t n) {
    const char* bytes = reinterpret_cast<const char*>(weights + first * count);
    for (std::size_t offset = 0; offset < n * count * sizeof(double); offset += 64) PrefetchLine(bytes + offset);
}

}  // namespace
}  // namespace simd
