// The blend's point loops on AVX2 (this file builds with -mavx2): four points per group. Called
// only where the processor has AVX2; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_kernel_strategies.h"
#include "simd/lanes_avx2.h"

namespace vorlane {
namespace {

struct Avx2 : simd::Avx2Lanes {
    // Lane j: the sign row of lane j's pivot, picked from the table by a permute (negateBits
    // holds kMaxDenseDeformers = 8 rows, the unused ones 0).
    using SignRows = __m256i;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, V pivots) {
        static_assert(kMaxDenseDeformers == 8, "one permute picks among 8 rows");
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

const BlendKernels kBlendKernelsAvx2 = MakeBlendKernels<Avx2>();

}  // namespace vorlane
