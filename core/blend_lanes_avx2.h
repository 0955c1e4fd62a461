// The blend's own AVX2 lane operations (the sign rows), on top of simd/'s: for files built with
// -mavx2 -mfma, run only where simd::CpuHasAvx2().
#pragma once
#include <immintrin.h>

#include <cstdint>

#include "core/blend_layout.h"
#include "core/blend_sign_rows.h"
#include "simd/lanes_avx2.h"

namespace vorlane {
// Internal linkage: each point loop file keeps its own copy, built with its own instructions.
namespace {

struct Avx2 : simd::Avx2Lanes {
    static constexpr std::int32_t kEveryDeformerUpTo = 8;
    // Fused: one rounding each (the processor has FMA wherever these loops run).
    static V MulAdd(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
    static V MulSub(V a, V b, V c) { return _mm256_fmsub_pd(a, b, c); }
    static V NegMulAdd(V a, V b, V c) { return _mm256_fnmadd_pd(a, b, c); }
    using Tail = FusedScalarBlendLanes;  // the points after the last full group
    // Lane j: the sign row of lane j's pivot, picked from the table by a permute (negateBits
    // holds at least 8 rows, the unused ones 0).
    using SignRows = __m256i;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, V pivots) {
        static_assert(kEveryDeformerUpTo == 8, "one permute picks among 8 rows");
        const __m256i index = _mm256_castsi128_si256(_mm256_cvttpd_epi32(pivots));
        const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(negateBits));
        return _mm256_cvtepu32_epi64(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(table, index)));
    }
    // −w in the lanes whose row has bit k set: that bit shifted into the sign.
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) {
        const __m256i bit = _mm256_sllv_epi64(signs, _mm256_set1_epi64x(63 - k));
        return _mm256_xor_pd(w, _mm256_and_pd(_mm256_castsi256_pd(bit), _mm256_set1_pd(-0.0)));
    }
};

}  // namespace
}  // namespace vorlane
