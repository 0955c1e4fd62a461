// The blend's point loop on SSE2, which every x86-64 processor has: two points per group.
#include <emmintrin.h>

#include "core/blend_kernel_body.h"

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

struct Sse2 {
    using V = __m128d;
    static constexpr int kLanes = 2;
    static V Set1(double v) { return _mm_set1_pd(v); }
    static V Zero() { return _mm_setzero_pd(); }
    static V Add(V a, V b) { return _mm_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm_div_pd(a, b); }
    static V And(V a, V b) { return _mm_and_pd(a, b); }
    static V IsFinite(V v) {
        const V magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
        return _mm_cmplt_pd(magnitude, _mm_set1_pd(__builtin_inf()));  // false for NaN
    }
    static V NotZero(V v) { return _mm_cmpneq_pd(v, _mm_setzero_pd()); }
    static V Select(V mask, V a, V b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
    static int MaskBits(V mask) { return _mm_movemask_pd(mask); }
    static V KeepWhere(V mask, V v) { return _mm_and_pd(mask, v); }
    static V Greater(V a, V b) { return _mm_cmpgt_pd(a, b); }
    // −v in the lanes whose bit is set in negate.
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
    // Column c of two weight rows.
    static V Gather(const double* const* rows, std::size_t c) { return _mm_set_pd(rows[1][c], rows[0][c]); }
    static void Store(double* out, V v) { _mm_storeu_pd(out, v); }
    static V LoadMask(const std::uint64_t* p) { return _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
    // Bits of the weights in columns c and c + 1 that are not zero (NaN included).
    static int NonZeroBits(const double* row) { return _mm_movemask_pd(_mm_cmpneq_pd(_mm_loadu_pd(row), _mm_setzero_pd())); }

    // Sums of two points, lane j from sums[j]: (w, x) pairs become a w vector and an x vector.
    static void LoadSums(const double (*sums)[8], V* q) {
        for (int c = 0; c < 8; c += 2) {
            const V a = _mm_load_pd(sums[0] + c), b = _mm_load_pd(sums[1] + c);
            q[c] = _mm_unpacklo_pd(a, b);
            q[c + 1] = _mm_unpackhi_pd(a, b);
        }
    }
    // x0 y0 | z0 x1 | y1 z1  <->  x0 x1, y0 y1, z0 z1
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        const V a = _mm_loadu_pd(p), b = _mm_loadu_pd(p + 2), c = _mm_loadu_pd(p + 4);
        x = _mm_shuffle_pd(a, b, 2);
        y = _mm_shuffle_pd(a, c, 1);
        z = _mm_shuffle_pd(b, c, 2);
    }
    static void StorePoints(double* p, V x, V y, V z) {
        _mm_storeu_pd(p, _mm_shuffle_pd(x, y, 0));
        _mm_storeu_pd(p + 2, _mm_shuffle_pd(z, x, 2));
        _mm_storeu_pd(p + 4, _mm_shuffle_pd(y, z, 3));
    }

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
