// The envelope's point loop on SSE2, which every x86-64 processor has: two points per group.
#include <emmintrin.h>

#include "envelope_kernel_body.h"

namespace simhost {
namespace detail {
namespace {

struct Sse2 {
    using V = __m128d;
    static constexpr int kLanes = 2;
    static V Set1(double v) { return _mm_set1_pd(v); }
    static V Add(V a, V b) { return _mm_add_pd(a, b); }
    static V Mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm_div_pd(a, b); }
    static V NotZero(V v) { return _mm_cmpneq_pd(v, _mm_setzero_pd()); }
    static V Select(V mask, V a, V b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
    static V Zero() { return _mm_setzero_pd(); }
    static V IsFinite(V v) {
        const V magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
        return _mm_cmplt_pd(magnitude, _mm_set1_pd(__builtin_inf()));  // false for NaN
    }
    static V KeepWhere(V mask, V v) { return _mm_and_pd(mask, v); }
    // Column c of two weight rows.
    static V Gather(const double* const* rows, std::size_t c) { return _mm_set_pd(rows[1][c], rows[0][c]); }
    // Bits of the weights in columns c and c + 1 that are not zero (NaN included).
    static int NonZeroBits(const double* row) { return _mm_movemask_pd(_mm_cmpneq_pd(_mm_loadu_pd(row), _mm_setzero_pd())); }
    static void LoadSums(const double (*sums)[16], V* m) {
        for (int c = 0; c < 16; c += 2) {
            const V a = _mm_load_pd(sums[0] + c), b = _mm_load_pd(sums[1] + c);
            m[c] = _mm_unpacklo_pd(a, b);
            m[c + 1] = _mm_unpackhi_pd(a, b);
        }
    }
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

    struct Sum {
        V v[8];
    };
    static Sum SumZero() {
        Sum s;
        for (V& v : s.v) v = _mm_setzero_pd();
        return s;
    }
    static void SumAdd(Sum& s, double w, const double* matrix) {
        const V wv = _mm_set1_pd(w);
        for (int i = 0; i < 8; ++i) s.v[i] = _mm_add_pd(_mm_mul_pd(wv, _mm_loadu_pd(matrix + 2 * i)), s.v[i]);
    }
    static void SumStore(const Sum& s, double* out) {
        for (int i = 0; i < 8; ++i) _mm_store_pd(out + 2 * i, s.v[i]);
    }
};

}  // namespace

void EnvelopeKernelBaseline(const EnvelopeKernelArgs& args) { RunEnvelopeKernel<Sse2>(args); }

bool HostCpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    }();
    return has;
}

}  // namespace detail
}  // namespace simhost
