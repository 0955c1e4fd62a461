// The blend's point loop on SSE2, which every x86-64 processor has: two points per group.
#include <emmintrin.h>

#include "core/blend_kernel_body.h"
#include "simd/lanes_sse2.h"

namespace vorlane {
namespace {

// lanes[b]: −0.0 (the sign bit alone) in lane j where bit j of b is set, else +0.0.
struct SignBits {
    alignas(16) double lanes[4][2];
    constexpr SignBits() : lanes() {
        for (int b = 0; b < 4; ++b)
            for (int j = 0; j < 2; ++j) lanes[b][j] = ((b >> j) & 1) ? -0.0 : 0.0;
    }
};
constexpr SignBits kSignBits;

struct Sse2 : simd::Sse2Lanes {
    static V Greater(V a, V b) { return _mm_cmpgt_pd(a, b); }
    // The index of the first of the largest of w[0..m-1] (m > 0, none NaN), and that weight in
    // best; w holds −∞ past m up to a whole number of vectors.
    static std::int32_t FirstLargest(const double* w, std::int32_t m, double* best) {
        V top = _mm_loadu_pd(w);
        for (std::int32_t c = 2; c < m; c += 2) top = _mm_max_pd(top, _mm_loadu_pd(w + c));
        top = _mm_max_pd(top, _mm_shuffle_pd(top, top, 1));
        *best = _mm_cvtsd_f64(top);
        for (std::int32_t c = 0;; c += 2) {
            const int equal = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(w + c), top));
            if (equal != 0) return c + __builtin_ctz(static_cast<unsigned>(equal));
        }
    }
    // −v in the lanes whose bit is set in negate.
    static V NegateLanes(int negate, V v) { return _mm_xor_pd(v, _mm_load_pd(kSignBits.lanes[negate])); }
    using SignRows = std::uint64_t;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, std::int32_t, V pivots) {
        return InterleavedSignRows<Sse2>(negateBits, pivots);
    }
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) { return NegateByInterleavedRow<Sse2>(signs, k, w); }
    static V ToSingle(V v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
    // RoundedWeight in every lane.
    static V RoundWeights(V percent) { return ToSingle(_mm_mul_pd(ToSingle(percent), _mm_set1_pd(0.01))); }
    // RoundedWeight of w[0..m-1], in place (and of the padding past m).
    static void RoundWeightList(double* w, std::int32_t m) {
        for (std::int32_t c = 0; c < m; c += 2) _mm_storeu_pd(w + c, RoundWeights(_mm_loadu_pd(w + c)));
    }
    static V LoadMask(const std::uint64_t* p) { return _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
    // One point's eight sums, two components per register.
    struct Sum {
        V v[4];
    };
    static Sum SumZero() { return Sum{{Zero(), Zero(), Zero(), Zero()}}; }
    // s += w · motion, component by component: the product, then the sum, as AddScaled.
    static void SumAdd(Sum& s, double weight, const double* motion) {
        const V w = Set1(weight);
        for (int i = 0; i < 4; ++i) s.v[i] = _mm_add_pd(_mm_mul_pd(w, _mm_loadu_pd(motion + 2 * i)), s.v[i]);
    }
    static void SumStore(const Sum& s, double* out) {
        for (int i = 0; i < 4; ++i) _mm_store_pd(out + 2 * i, s.v[i]);
    }
};

}  // namespace

std::size_t BlendKernelBaseline(const BlendKernelArgs& args) { return RunBlendKernel<Sse2>(args); }

}  // namespace vorlane
