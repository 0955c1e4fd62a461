// Whether the processor has the instruction sets of the wider point loops, with their state
// saved by the operating system (the compiler's detection checks that): AVX2 with the bit
// instructions its loops use (POPCNT, BMI1), and AVX-512F on top of those.
#pragma once

namespace simd {
// Internal linkage: the plug-in and the host each ask for themselves.
namespace {

inline bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the runtime's own initialisers
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    }();
    return has;
}

inline bool CpuHasAvx512() {
    static const bool has = [] {
        __builtin_cpu_init();
        return CpuHasAvx2() && __builtin_cpu_supports("avx512f");
    }();
    return has;
}

}  // namespace
}  // namespace simd
