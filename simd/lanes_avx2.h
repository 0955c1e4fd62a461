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
    // Columns c to c + 3 of four weight rows: out[i] is column c + i.
    static void LoadColumns(const double* const* rows, std::size_t c, V* out) {
        const V r0 = _mm256_loadu_pd(rows[0] + c), r1 = _mm256_loadu_pd(rows[1] + c);
        const V r2 = _mm256_loadu_pd(rows[2] + c), r3 = _mm256_loadu_pd(rows[3] + c);
        const V t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
        const V t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
        out[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
        out[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
        out[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
        out[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    // Bit j: whether p[j] is all ones (p holds all-ones or zero words).
    static int LoadMaskBits(const std::uint64_t* p) { return _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))); }
    static void Store(double* out, V v) { _mm256_storeu_pd(out, v); }
    static void StoreAligned(double* out, V v) { _mm256_store_pd(out, v); }
    // The largest lane, in every lane.
    static V ReduceMax(V v) {
        v = _mm256_max_pd(v, _mm256_permute2f128_pd(v, v, 1));
        return _mm256_max_pd(v, _mm256_permute_pd(v, 0x5));
    }
    // Bits of the weights in columns c to c + 3 that are not zero (NaN included).
    static int NonZeroBits(const double* row) {
        return _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(row), _mm256_setzero_pd(), _CMP_NEQ_UQ));
    }
    // Lane j of q[c] is sums[j][c]: N / 4 transposes of 4 × 4 (N a multiple of 4, sums 32-byte aligned).
    template <std::size_t N>
    static void LoadSums(const double (*sums)[N], V* q) {
        for (std::size_t c = 0; c < N; c += 4) {
            const V r0 = _mm256_load_pd(sums[0] + c), r1 = _mm256_load_pd(sums[1] + c);
            const V r2 = _mm256_load_pd(sums[2] + c), r3 = _mm256_load_pd(sums[3] + c);
            const V t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
            const V t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
            q[c + 0] = _mm256_permute2f128_pd(t0, t2, 0x20);
            q[c + 1] = _mm256_permute2f128_pd(t1, t3, 0x20);
            q[c + 2] = _mm256_permute2f128_pd(t0, t2, 0x31);
            q[c + 3] = _mm256_permute2f128_pd(t1, t3, 0x31);
        }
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
};

}  // namespace
}  // namespace simd
