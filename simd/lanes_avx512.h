// Eight doubles per register (AVX-512F): the lane operations the point loops share. Only for
// files built with -mavx512f, called only where simd::CpuHasAvx512(). Masks are mask registers.
#pragma once
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

struct Avx512Lanes {
    using V = __m512d;
    using M = __mmask8;
    static constexpr int kLanes = 8;
    static constexpr int kColumnBlock = 4;  // columns LoadColumns reads at once (of eight rows)
    static V Set1(double v) { return _mm512_set1_pd(v); }
    static V Zero() { return _mm512_setzero_pd(); }
    static V Add(V a, V b) { return _mm512_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm512_div_pd(a, b); }
    // a · b + c, a · b − c, c − a · b: two roundings here; the blend's own lanes fuse them where
    // the processor can.
    static V MulAdd(V a, V b, V c) { return Add(Mul(a, b), c); }
    static V MulSub(V a, V b, V c) { return Sub(Mul(a, b), c); }
    static V NegMulAdd(V a, V b, V c) { return Sub(c, Mul(a, b)); }
    static V Max(V a, V b) { return _mm512_max_pd(a, b); }
    static V Abs(V v) { return _mm512_abs_pd(v); }
    static M And(M a, M b) { return static_cast<M>(a & b); }
    static M Greater(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static M LessEqual(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }  // false where either is NaN
    static M Equal(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
    static M IsFinite(V v) { return _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(std::numeric_limits<double>::infinity()), _CMP_LT_OQ); }
    static M NotZero(V v) { return _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_NEQ_UQ); }
    static V Select(M mask, V a, V b) { return _mm512_mask_blend_pd(mask, b, a); }
    static int MaskBits(M mask) { return static_cast<int>(mask); }
    static V KeepWhere(M mask, V v) { return _mm512_maskz_mov_pd(mask, v); }
    // Each lane rounded to single precision, divided by divisor in single precision, as a double.
    static V SingleQuotient(V v, float divisor) { return _mm512_cvtps_pd(_mm256_div_ps(_mm512_cvtpd_ps(v), _mm256_set1_ps(divisor))); }
    static V ToSingle(V v) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(v)); }
    static V Load(const double* p) { return _mm512_loadu_pd(p); }
    static int LoadMaskBits(const std::uint64_t* p) {
        const __m512i words = _mm512_loadu_si512(p);
        return static_cast<int>(_mm512_test_epi64_mask(words, words));
    }
    static void Store(double* out, V v) { _mm512_storeu_pd(out, v); }
    static void StoreAligned(double* out, V v) { _mm512_store_pd(out, v); }
    static V ReduceMax(V v) { return _mm512_set1_pd(_mm512_reduce_max_pd(v)); }
    // Column c of eight weight rows.
    static V Gather(const double* const* rows, std::size_t c) {
        return _mm512_set_pd(rows[7][c], rows[6][c], rows[5][c], rows[4][c], rows[3][c], rows[2][c], rows[1][c], rows[0][c]);
    }
    // Columns c to c + 3 of eight rows: out[i] is column c + i. Rows 0, 2 | 1, 3 | 4, 6 | 5, 7
    // share registers, so that after the pairwise unpacks one lane shuffle makes each column.
    static void LoadColumns(const double* const* rows, std::size_t c, V* out) {
        const auto pair = [&](int lo, int hi) {
            return _mm512_insertf64x4(_mm512_broadcast_f64x4(_mm256_loadu_pd(rows[lo] + c)), _mm256_loadu_pd(rows[hi] + c), 1);
        };
        const V z0 = pair(0, 2), z1 = pair(1, 3), z2 = pair(4, 6), z3 = pair(5, 7);
        const V t0 = _mm512_unpacklo_pd(z0, z1), t1 = _mm512_unpackhi_pd(z0, z1);
        const V t2 = _mm512_unpacklo_pd(z2, z3), t3 = _mm512_unpackhi_pd(z2, z3);
        out[0] = _mm512_shuffle_f64x2(t0, t2, _MM_SHUFFLE(2, 0, 2, 0));
        out[1] = _mm512_shuffle_f64x2(t1, t3, _MM_SHUFFLE(2, 0, 2, 0));
        out[2] = _mm512_shuffle_f64x2(t0, t2, _MM_SHUFFLE(3, 1, 3, 1));
        out[3] = _mm512_shuffle_f64x2(t1, t3, _MM_SHUFFLE(3, 1, 3, 1));
    }
    // Bits of the weights in columns c to c + 7 that are not zero (NaN included).
    static int NonZeroBits(const double* row) { return static_cast<int>(_mm512_cmp_pd_mask(_mm512_loadu_pd(row), _mm512_setzero_pd(), _CMP_NEQ_UQ)); }
    // Lane j of q[c] is sums[j][c] (N a multiple of 4, sums 64-byte aligned).
    template <std::size_t N>
    static void LoadSums(const double (*sums)[N], V* q) {
        const double* rows[8];
        for (int j = 0; j < 8; ++j) rows[j] = sums[j];
        for (std::size_t c = 0; c < N; c += 4) LoadColumns(rows, c, q + c);
    }
    // Eight points x y z after one another  <->  x0..x7, y0..y7, z0..z7.
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        const V a = _mm512_loadu_pd(p), b = _mm512_loadu_pd(p + 8), c = _mm512_loadu_pd(p + 16);
        x = _mm512_permutex2var_pd(_mm512_permutex2var_pd(a, _mm512_setr_epi64(0, 3, 6, 9, 12, 15, 0, 0), b),
                                   _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 10, 13), c);
        y = _mm512_permutex2var_pd(_mm512_permutex2var_pd(a, _mm512_setr_epi64(1, 4, 7, 10, 13, 0, 0, 0), b),
                                   _mm512_setr_epi64(0, 1, 2, 3, 4, 8, 11, 14), c);
        z = _mm512_permutex2var_pd(_mm512_permutex2var_pd(a, _mm512_setr_epi64(2, 5, 8, 11, 14, 0, 0, 0), b),
                                   _mm512_setr_epi64(0, 1, 2, 3, 4, 9, 12, 15), c);
    }
    static void StorePoints(double* p, V x, V y, V z) {
        const V a = _mm512_permutex2var_pd(_mm512_permutex2var_pd(x, _mm512_setr_epi64(0, 8, 0, 1, 9, 0, 2, 10), y),
                                           _mm512_setr_epi64(0, 1, 8, 3, 4, 9, 6, 7), z);
        const V b = _mm512_permutex2var_pd(_mm512_permutex2var_pd(x, _mm512_setr_epi64(0, 3, 11, 0, 4, 12, 0, 5), y),
                                           _mm512_setr_epi64(10, 1, 2, 11, 4, 5, 12, 7), z);
        const V c = _mm512_permutex2var_pd(_mm512_permutex2var_pd(x, _mm512_setr_epi64(13, 0, 6, 14, 0, 7, 15, 0), y),
                                           _mm512_setr_epi64(0, 13, 2, 3, 14, 5, 6, 15), z);
        _mm512_storeu_pd(p, a);
        _mm512_storeu_pd(p + 8, b);
        _mm512_storeu_pd(p + 16, c);
    }
};

}  // namespace
}  // namespace simd
