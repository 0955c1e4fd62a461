// Four doubles per register (AVX2): the lane operations the point loops share. Only for files
// built with -mavx2, called only where simd::CpuHasAvx2(). Masks are all-ones or all-zero lanes.
#pragma once
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

struct Avx2Lanes {
    using V = __m256d;
    using M = V;  // a mask: all-ones or all-zero lanes
    static constexpr int kLanes = 4;
    static constexpr int kColumnBlock = 4;  // columns LoadColumns reads at once
    static V Set1(double v) { return _mm256_set1_pd(v); }
    static V Zero() { return _mm256_setzero_pd(); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm256_div_pd(a, b); }
    // a · b + c, a · b − c, c − a · b: two roundings here; the blend's own lanes fuse them where
    // the processor can.
    static V MulAdd(V a, V b, V c) { return Add(Mul(a, b), c); }
    static V MulSub(V a, V b, V c) { return Sub(Mul(a, b), c); }
    static V NegMulAdd(V a, V b, V c) { return Sub(c, Mul(a, b)); }
    static V Max(V a, V b) { return _mm256_max_pd(a, b); }
    static V Abs(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    static V And(V a, V b) { return _mm256_and_pd(a, b); }
    static V Greater(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static V LessEqual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }  // false where either is NaN
    static V Equal(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    // Each lane rounded to single precision, divided by divisor in single precision, as a double.
    static V SingleQuotient(V v, float divisor) { return _mm256_cvtps_pd(_mm_div_ps(_mm256_cvtpd_ps(v), _mm_set1_ps(divisor))); }
    // Each lane rounded to single precision and back: float(v) as a double.
    static V ToSingle(V v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }
    static V IsFinite(V v) {
        const V magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
        return _mm256_cmp_pd(magnitude, _mm256_set1_pd(std::numeric_limits<double>::infinity()), _CMP_LT_OQ);  // false for NaN
    }
    static V NotZero(V v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ); }
    static V Select(V mask, V a, V b) { return _mm256_blendv_pd(b, a, mask); }
    static int MaskBits(V mask) { return _mm256_movemask_pd(mask); }
    static V KeepWhere(V mask, V v) { return _mm256_and_pd(mask, v); }
    // Column c of four weight rows.
    static V Gather(const double* const* rows, std::size_t c) { return _mm256_set_pd(rows[3][c], rows[2][c], rows[1][c], rows[0][c]); }
    // Two pairs of doubles, a in the low half and b in the high one: loads and an insertion, no
    // shuffle across the halves (which costs several operations on some processors).
    static V Halves(const double* a, const double* b) { return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(a)), _mm_loadu_pd(b), 1); }
    // Columns c to c + 3 of four weight rows: out[i] is column c + i.
    static void LoadColumns(const double* const* rows, std::size_t c, V* out) {
        const V r02 = Halves(rows[0] + c, rows[2] + c), r13 = Halves(rows[1] + c, rows[3] + c);
        const V s02 = Halves(rows[0] + c + 2, rows[2] + c + 2), s13 = Halves(rows[1] + c + 2, rows[3] + c + 2);
        out[0] = _mm256_unpacklo_pd(r02, r13);
        out[1] = _mm256_unpackhi_pd(r02, r13);
        out[2] = _mm256_unpacklo_pd(s02, s13);
        out[3] = _mm256_unpackhi_pd(s02, s13);
    }
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    // Bit j: whether p[j] is all ones (p holds all-ones or zero words).
    static int LoadMaskBits(const std::uint64_t* p) { return _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))); }
    static void Store(double* out, V v) { _mm256_storeu_pd(out, v); }
    static void StoreAligned(double* out, V v) { _mm256_store_pd(out, v); }
    // The largest lane, in every lane.
    static V ReduceMax(V v) {
        __m128d half = _mm_max_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1));
        half = _mm_max_pd(half, _mm_shuffle_pd(half, half, 1));
        return _mm256_set_m128d(half, half);
    }
    // Bits of the weights in columns c to c + 3 that are not zero (NaN included).
    static int NonZeroBits(const double* row) {
        return _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(row), _mm256_setzero_pd(), _CMP_NEQ_UQ));
    }
    // Lane j of q[c] is sums[j][c]: N / 4 transposes of 4 × 4 (N a multiple of 4).
    template <std::size_t N>
    static void LoadSums(const double (*sums)[N], V* q) {
        const double* rows[4] = {sums[0], sums[1], sums[2], sums[3]};
        for (std::size_t c = 0; c < N; c += 4) LoadColumns(rows, c, q + c);
    }
    // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3  <->  x0..x3, y0..y3, z0..z3
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        const V t0 = Halves(p, p + 6);      // x0 y0 x2 y2
        const V t1 = Halves(p + 2, p + 8);  // z0 x1 z2 x3
        const V t2 = Halves(p + 4, p + 10); // y1 z1 y3 z3
        x = _mm256_shuffle_pd(t0, t1, 0xA);
        y = _mm256_shuffle_pd(t0, t2, 0x5);
        z = _mm256_shuffle_pd(t1, t2, 0xA);
    }
    static void StorePoints(double* p, V x, V y, V z) {
        const V t0 = _mm256_shuffle_pd(x, y, 0x0);  // x0 y0 x2 y2
        const V t1 = _mm256_shuffle_pd(z, x, 0xA);  // z0 x1 z2 x3
        const V t2 = _mm256_shuffle_pd(y, z, 0xF);  // y1 z1 y3 z3
        _mm_storeu_pd(p, _mm256_castpd256_pd128(t0));
        _mm_storeu_pd(p + 2, _mm256_castpd256_pd128(t1));
        _mm_storeu_pd(p + 4, _mm256_castpd256_pd128(t2));
        _mm_storeu_pd(p + 6, _mm256_extractf128_pd(t0, 1));
        _mm_storeu_pd(p + 8, _mm256_extractf128_pd(t1, 1));
        _mm_storeu_pd(p + 10, _mm256_extractf128_pd(t2, 1));
    }
};

}  // namespace
}  // namespace simd
