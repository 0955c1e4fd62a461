// The blend's point loops on AVX-512F (this file builds with -mavx512f): eight points per group.
// Called only where the processor has AVX-512F; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_point_loop.h"
#include "core/blend_lanes_avx2.h"
#include "simd/lanes_avx512.h"

namespace vorlane {
namespace {

struct Avx512 : simd::Avx512Lanes {
    static constexpr std::int32_t kEveryDeformerUpTo = 16;
    static V MulAdd(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
    static V MulSub(V a, V b, V c) { return _mm512_fmsub_pd(a, b, c); }
    static V NegMulAdd(V a, V b, V c) { return _mm512_fnmadd_pd(a, b, c); }
    using Tail = FusedScalarBlendLanes;  // the points after the last full group
    // Lane j: the sign row of lane j's pivot, picked from the table by a permute (negateBits
    // holds kMaxDenseDeformers = 16 rows, the unused ones 0).
    using SignRows = __m512i;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, V pivots) {
        static_assert(kMaxDenseDeformers == 16, "one permute picks among 16 rows");
        const __m512i index = _mm512_castsi256_si512(_mm512_cvttpd_epi32(pivots));
        const __m512i table = _mm512_loadu_si512(negateBits);
        return _mm512_cvtepu32_epi64(_mm512_castsi512_si256(_mm512_permutexvar_epi32(index, table)));
    }
    // −w in the lanes whose row has bit k set.
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) {
        const __mmask8 negate = _mm512_test_epi64_mask(signs, _mm512_set1_epi64(std::int64_t{1} << k));
        const __m512i bits = _mm512_castpd_si512(w);
        return _mm512_castsi512_pd(_mm512_mask_xor_epi64(bits, negate, bits, _mm512_set1_epi64(INT64_MIN)));
    }
};

}  // namespace

// The list strategies' per-point bookkeeping gains nothing from eight lanes (measured slower
// than four): they run on AVX2 lanes, and only mark a row's columns eight at a time.
const BlendKernels kBlendKernelsAvx512 = MakeMixedBlendKernels<Avx512, Avx2, simd::Avx512Lanes>();

}  // namespace vorlane
