// Whether the processor has AVX2 and the bit instructions the AVX2 point loops use (POPCNT,
// BMI1), with AVX state saved by the operating system (the compiler's detection checks that).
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

}  // namespace
}  // namespace simd
