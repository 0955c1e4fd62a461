// Everything in the plug-in that one compiler spells differently from another: GCC and clang
// (MinGW-w64 included) in one branch, MSVC in the other. No other plug-in file names a builtin,
// an attribute or a compiler's pragma.
#pragma once
#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#  include <intrin.h>
#  include <immintrin.h>

#  define VORLANE_FORCE_INLINE __forceinline
#  define VORLANE_NOINLINE __declspec(noinline)
#  define VORLANE_LIKELY(condition) (condition)
#  define VORLANE_UNLIKELY(condition) (condition)
#  define VORLANE_UNROLL(n)  // MSVC unrolls as it sees fit
#  define VORLANE_EXPORT __declspec(dllexport)
#else
#  define VORLANE_FORCE_INLINE inline __attribute__((always_inline))
#  define VORLANE_NOINLINE __attribute__((noinline))
#  define VORLANE_LIKELY(condition) __builtin_expect(!!(condition), 1)
#  define VORLANE_UNLIKELY(condition) __builtin_expect(!!(condition), 0)
#  define VORLANE_PRAGMA(text) _Pragma(#text)
#  define VORLANE_UNROLL(n) VORLANE_PRAGMA(GCC unroll n)
#  if defined(_WIN32)
#    define VORLANE_EXPORT __declspec(dllexport)
#  else
#    define VORLANE_EXPORT __attribute__((visibility("default")))
#  endif
#endif

namespace simd {
// Internal linkage: the files built for wider instructions share no inline code with the rest.
namespace {

// The index of the lowest set bit of bits, which is not 0.
VORLANE_FORCE_INLINE int LowestBit(std::uint64_t bits) {
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index;
    _BitScanForward64(&index, bits);
    return static_cast<int>(index);
#else
    return __builtin_ctzll(bits);
#endif
}

// Asks for the cache line holding p, to be read soon and kept in every level.
VORLANE_FORCE_INLINE void PrefetchLine(const void* p) {
#if defined(_MSC_VER) && !defined(__clang__)
    _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#else
    __builtin_prefetch(p, 0, 3);
#endif
}

// The instruction sets the processor has and the operating system saves the registers of.
struct CpuSupport {
    bool avx2 = false, fma = false, popcnt = false, bmi1 = false, avx512f = false;
};

inline CpuSupport QueryCpu() {
    CpuSupport s;
#if defined(_MSC_VER) && !defined(__clang__)
    int r[4];
    __cpuid(r, 0);
    const int leaves = r[0];
    __cpuid(r, 1);
    const unsigned ecx1 = static_cast<unsigned>(r[2]);
    // XCR0: the registers the operating system saves (bits 1-2: XMM, YMM; 5-7: the AVX-512 state).
    const unsigned long long xcr0 = (ecx1 >> 27) & 1 ? _xgetbv(0) : 0;  // bit 27: OSXSAVE
    const bool ymm = (xcr0 & 0x6) == 0x6 && ((ecx1 >> 28) & 1);         // bit 28: AVX
    const bool zmm = ymm && (xcr0 & 0xE0) == 0xE0;
    unsigned ebx7 = 0;
    if (leaves >= 7) {
        __cpuidex(r, 7, 0);
        ebx7 = static_cast<unsigned>(r[1]);
    }
    s.avx2 = ymm && ((ebx7 >> 5) & 1);
    s.fma = ymm && ((ecx1 >> 12) & 1);
    s.popcnt = (ecx1 >> 23) & 1;
    s.bmi1 = (ebx7 >> 3) & 1;
    s.avx512f = zmm && ((ebx7 >> 16) & 1);
#else
    // The compiler's own detection (libgcc's, also under MinGW-w64) checks the saved state too.
    __builtin_cpu_init();  // may run before the runtime's own initialisers
    s.avx2 = __builtin_cpu_supports("avx2");
    s.fma = __builtin_cpu_supports("fma");
    s.popcnt = __builtin_cpu_supports("popcnt");
    s.bmi1 = __builtin_cpu_supports("bmi");
    s.avx512f = __builtin_cpu_supports("avx512f");
#endif
    return s;
}

}  // namespace
}  // namespace simd
