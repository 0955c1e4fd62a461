// The blend's point loop on AVX2 (this file builds with -mavx2): four points per group. Called
// only where the processor has AVX2; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_kernel_body.h"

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

struct Avx2 {
    using V = __m256d;
    static constexpr int kLanes = 4;
    static V Set1(double v) { return _mm256_set1_pd(v); }
    static V Zero() { return _mm256_setzero_pd(); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm256_div_pd(a, b); }
    static V And(V a, V b) { return _mm256_and_pd(a, b); }
    static V IsFinite(V v) {
        const V magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
        return _mm256_cmp_pd(magnitude, _mm256_set1_pd(__builtin_inf()), _CMP_LT_OQ);  // false for NaN
    }
    static V NotZero(V v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ); }
    static V Select(V mask, V a, V b) { return _mm256_blendv_pd(b, a, mask); }
    static int MaskBits(V mask) { return _mm256_movemask_pd(mask); }
    static V KeepWhere(V mask, V v) { return _mm256_and_pd(mask, v); }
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
    // Column c of four weight rows.
    static V Gather(const double* const* rows, std::size_t c) { return _mm256_set_pd(rows[3][c], rows[2][c], rows[1][c], rows[0][c]); }
    static void Store(double* out, V v) { _mm256_storeu_pd(out, v); }
    // Lane j of out[c] is element c of row j.
    static void Transpose(V r0, V r1, V r2, V r3, V* out) {
        const V t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
        const V t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
        out[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
        out[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
        out[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
        out[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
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
    // Bits of the weights in columns c to c + 3 that are not zero (NaN included).
    static int NonZeroBits(const double* row) {
        return _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(row), _mm256_setzero_pd(), _CMP_NEQ_UQ));
    }

    // Sums of four points, lane j from sums[j]: two 4 × 4 transposes (real part, dual part).
    static void LoadSums(const double (*sums)[8], V* q) {
        for (int half = 0; half < 8; half += 4)
            Transpose(_mm256_load_pd(sums[0] + half), _mm256_load_pd(sums[1] + half), _mm256_load_pd(sums[2] + half),
                      _mm256_load_pd(sums[3] + half), q + half);
    }
    // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3  <->  x0..x3, y0..y3, z0..z3
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        const V a = _mm256_loadu_pd(p), b = _mm256_loadu_pd(p + 4), c = _mm256_loadu_pd(p + 8);
        const V t0 = _mm256_permute2f128_pd(a, b, 0x30);  // x0 y0 x2 y2
        const V t1 = _mm256_permute2f128_pd(a, c, 0x21);  // z0 x1 z2 x3
        const V t2 = _mm256_permute2f128_pd(b, c, 0x30);  // y1 z1 y3 z3
        x = _mm256_shuffle_pd(t0, t1, 0xA);
        y = _mm256_shuffle_pd(t0, t2, 0x5);
        z = _mm256_shuffle_pd(t1, t2, 0xA);
    }
    static void StorePoints(double* p, V x, V y, V z) {
        const V t0 = _mm256_shuffle_pd(x, y, 0x0);  // x0 y0 x2 y2
        const V t1 = _mm256_shuffle_pd(z, x, 0xA);  // z0 x1 z2 x3
        const V t2 = _mm256_shuffle_pd(y, z, 0xF);  // y1 z1 y3 z3
        _mm256_storeu_pd(p, _mm256_permute2f128_pd(t0, t1, 0x20));
        _mm256_storeu_pd(p + 4, _mm256_permute2f128_pd(t2, t0, 0x30));
        _mm256_storeu_pd(p + 8, _mm256_permute2f128_pd(t1, t2, 0x31));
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
