// Whether the processor has the instruction sets of the wider point loops, with their state
// saved by the operating system: AVX2 with the fused multiply-add and the bit instructions its
// loops use (FMA, POPCNT, BMI1), and AVX-512F on top of those.
#pragma once
#include "simd/portability.h"

namespace simd {
// Internal linkage: the plug-in and the host each ask for themselves.
namespace {

inline bool CpuHasAvx2() {
    static const bool has = [] {
        const CpuSupport s = QueryCpu();
        return s.avx2 && s.fma && s.popcnt && s.bmi1;
    }();
    return has;
}

inline bool CpuHasAvx512() {
    static const bool has = CpuHasAvx2() && QueryCpu().avx512f;
    return has;
}

}  // namespace
}  // namespace simd
