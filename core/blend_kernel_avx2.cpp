// The blend's point loop on AVX2 (this file builds with -mavx2): four points per group. Called
// only where the processor has AVX2; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_kernel_body.h"
#include "simd/lanes_avx2.h"

namespace vorlane {
namespace {

// lanes[b]: −0.0 (the sign bit alone) in lane j where bit j of b is set, else +0.0.
struct SignBits {
    alignas(32) double lanes[16][4];
    constexpr SignBits() : lanes() {
        for (int b = 0; b < 16; ++b)
            for (int j = 0; j < 4; ++j) lanes[b][j] = ((b >> j) & 1) ? -0.0 : 0.0;
    }
};
constexpr SignBits kSignBits;

struct Avx2 : simd::Avx2Lanes {
    static V Greater(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    // −v in the lanes whose bit is set in negate.
    static V NegateLanes(int negate, V v) { return _mm256_xor_pd(v, _mm256_load_pd(kSignBits.lanes[negate])); }
    // Lane j: the sign row of lane j's pivot, picked from the table by a permute (negateBits
    // holds kMaxDenseDeformers = 8 rows, the unused ones 0).
    using SignRows = __m256i;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, std::int32_t, V pivots) {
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
    static V ToSingle(V v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }
    // RoundedWeight in every lane.
    static V RoundWeights(V percent) { return ToSingle(_mm256_mul_pd(ToSingle(percent), _mm256_set1_pd(0.01))); }
    static V LoadMask(const std::uint64_t* p) {
        return _mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    // The index of the first of the largest of w[0..m-1] (m > 0, none NaN), and that weight in
    // best; w holds −∞ past m up to a whole number of vectors.
    static std::int32_t FirstLargest(const double* w, std::int32_t m, double* best) {
        V top = _mm256_loadu_pd(w);
        for (std::int32_t c = 4; c < m; c += 4) top = _mm256_max_pd(top, _mm256_loadu_pd(w + c));
        top = _mm256_max_pd(top, _mm256_permute2f128_pd(top, top, 1));
        top = _mm256_max_pd(top, _mm256_permute_pd(top, 0x5));
        *best = _mm256_cvtsd_f64(top);
        for (std::int32_t c = 0;; c += 4) {
            const int equal = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(w + c), top, _CMP_EQ_OQ));
            if (equal != 0) return c + __builtin_ctz(static_cast<unsigned>(equal));
        }
    }
    // RoundedWeight of w[0..m-1], in place (and of the padding past m).
    static void RoundWeightList(double* w, std::int32_t m) {
        for (std::int32_t c = 0; c < m; c += 4) _mm256_storeu_pd(w + c, RoundWeights(_mm256_loadu_pd(w + c)));
    }
    // One point's eight sums: real part, dual part.
    struct Sum {
        V real, dual;
    };
    static Sum SumZero() { return Sum{Zero(), Zero()}; }
    // s += w · motion, component by component: the product, then the sum, as AddScaled.
    static void SumAdd(Sum& s, double weight, const double* motion) {
        const V w = Set1(weight);
        s.real = _mm256_add_pd(_mm256_mul_pd(w, _mm256_loadu_pd(motion)), s.real);
        s.dual = _mm256_add_pd(_mm256_mul_pd(w, _mm256_loadu_pd(motion + 4)), s.dual);
    }
    static void SumStore(const Sum& s, double* out) {
        _mm256_store_pd(out, s.real);
        _mm256_store_pd(out + 4, s.dual);
    }
};

}  // namespace

std::size_t BlendKernelAvx2(const BlendKernelArgs& args) { return RunBlendKernel<Avx2>(args); }

}  // namespace vorlane
