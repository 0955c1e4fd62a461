// The blend's point loop on AVX2 (this file builds with -mavx2): four points per group. Called
// only where the processor has AVX2; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_kernel_body.h"

namespace vorlane {
namespace {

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
    static V LoadMask(const std::uint64_t* p) {
        return _mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    // Bits of the weights that count, columns c to c + 3: finite and not zero.
    static int CountingBits(const double* row) {
        const V w = _mm256_loadu_pd(row);
        return _mm256_movemask_pd(_mm256_and_pd(IsFinite(w), _mm256_cmp_pd(w, _mm256_setzero_pd(), _CMP_NEQ_OQ)));
    }

    // Sums of four points, lane j from sums[j]: two 4 × 4 transposes (real part, dual part).
    static void LoadSums(const double (*sums)[8], V* q) {
        for (int half = 0; half < 8; half += 4) {
            const V r0 = _mm256_load_pd(sums[0] + half), r1 = _mm256_load_pd(sums[1] + half);
            const V r2 = _mm256_load_pd(sums[2] + half), r3 = _mm256_load_pd(sums[3] + half);
            const V t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
            const V t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
            q[half + 0] = _mm256_permute2f128_pd(t0, t2, 0x20);
            q[half + 1] = _mm256_permute2f128_pd(t1, t3, 0x20);
            q[half + 2] = _mm256_permute2f128_pd(t0, t2, 0x31);
            q[half + 3] = _mm256_permute2f128_pd(t1, t3, 0x31);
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

    // One point's eight sums: real part, dual part.
    struct Sum {
        V real, dual;
    };
    static Sum SumZero() { return Sum{Zero(), Zero()}; }
    static void SumAddBroadcast(Sum& s, V w, const double* motion) {
        s.real = _mm256_add_pd(_mm256_mul_pd(w, _mm256_loadu_pd(motion)), s.real);
        s.dual = _mm256_add_pd(_mm256_mul_pd(w, _mm256_loadu_pd(motion + 4)), s.dual);
    }
    static void SumAdd(Sum& s, double w, const double* motion) { SumAddBroadcast(s, _mm256_set1_pd(w), motion); }
    static void SumStore(const Sum& s, double* out) {
        _mm256_store_pd(out, s.real);
        _mm256_store_pd(out + 4, s.dual);
    }
};

}  // namespace

std::size_t BlendKernelAvx2(const BlendKernelArgs& args) { return RunBlendKernel<Avx2>(args); }

}  // namespace vorlane
