// Two doubles per register (SSE2, which every x86-64 processor has): the lane operations the
// point loops share. Masks are all-ones or all-zero lanes.
#pragma once
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

struct Sse2Lanes {
    using V = __m128d;
    using M = V;  // a mask: all-ones or all-zero lanes
    static constexpr int kLanes = 2;
    static constexpr int kColumnBlock = 2;  // columns LoadColumns reads at once
    static V Set1(double v) { return _mm_set1_pd(v); }
    static V Zero() { return _mm_setzero_pd(); }
    static V Add(V a, V b) { return _mm_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm_div_pd(a, b); }
    // a · b + c, a · b − c, c − a · b: two roundings here; the blend's own lanes fuse them where
    // the processor can.
    static V MulAdd(V a, V b, V c) { return Add(Mul(a, b), c); }
    static V MulSub(V a, V b, V c) { return Sub(Mul(a, b), c); }
    static V NegMulAdd(V a, V b, V c) { return Sub(c, Mul(a, b)); }
    static V Max(V a, V b) { return _mm_max_pd(a, b); }
    static V Abs(V v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
    static V And(V a, V b) { return _mm_and_pd(a, b); }
    static V Greater(V a, V b) { return _mm_cmpgt_pd(a, b); }
    static V LessEqual(V a, V b) { return _mm_cmple_pd(a, b); }  // false where either is NaN
    static V Equal(V a, V b) { return _mm_cmpeq_pd(a, b); }
    // Each lane rounded to single precision, divided by divisor in single precision, as a double.
    static V SingleQuotient(V v, float divisor) { return _mm_cvtps_pd(_mm_div_ps(_mm_cvtpd_ps(v), _mm_set1_ps(divisor))); }
    // Each lane rounded to single precision and back: float(v) as a double.
    static V ToSingle(V v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
    static V IsFinite(V v) {
        const V magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
        return _mm_cmplt_pd(magnitude, _mm_set1_pd(std::numeric_limits<double>::infinity()));  // false for NaN
    }
    static V NotZero(V v) { return _mm_cmpneq_pd(v, _mm_setzero_pd()); }
    static V Select(V mask, V a, V b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
    static int MaskBits(V mask) { return _mm_movemask_pd(mask); }
    static V KeepWhere(V mask, V v) { return _mm_and_pd(mask, v); }
    // Column c of two weight rows.
    static V Gather(const double* const* rows, std::size_t c) { return _mm_set_pd(rows[1][c], rows[0][c]); }
    // Columns c and c + 1 of two weight rows: out[i] is column c + i.
    static void LoadColumns(const double* const* rows, std::size_t c, V* out) {
        const V r0 = _mm_loadu_pd(rows[0] + c), r1 = _mm_loadu_pd(rows[1] + c);
        out[0] = _mm_unpacklo_pd(r0, r1);
        out[1] = _mm_unpackhi_pd(r0, r1);
    }
    static V Load(const double* p) { return _mm_loadu_pd(p); }
    // Bit j: whether p[j] is all ones (p holds all-ones or zero words).
    static int LoadMaskBits(const std::uint64_t* p) { return _mm_movemask_pd(_mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))); }
    static void Store(double* out, V v) { _mm_storeu_pd(out, v); }
    static void StoreAligned(double* out, V v) { _mm_store_pd(out, v); }
    // The largest lane, in every lane.
    static V ReduceMax(V v) { return _mm_max_pd(v, _mm_shuffle_pd(v, v, 1)); }
    // Bits of the weights in columns c and c + 1 that are not zero (NaN included).
    static int NonZeroBits(const double* row) { return _mm_movemask_pd(_mm_cmpneq_pd(_mm_loadu_pd(row), _mm_setzero_pd())); }
    // Lane j of q[c] is sums[j][c] (N even, sums 16-byte aligned).
    template <std::size_t N>
    static void LoadSums(const double (*sums)[N], V* q) {
        for (std::size_t c = 0; c < N; c += 2) {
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
};

}  // namespace
}  // namespace simd
