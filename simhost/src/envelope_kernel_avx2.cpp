// The envelope's point loop on AVX2 (this file builds with -mavx2): four points per group.
// Called only where the processor has AVX2.
#include <immintrin.h>

#include "envelope_kernel_body.h"
#include "simd/lanes_avx2.h"

namespace simhost {
namespace detail {
namespace {

struct Avx2 : simd::Avx2Lanes {
    struct Sum {
        V v[4];
    };
    static Sum SumZero() { return Sum{{_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd()}}; }
    static void SumAdd(Sum& s, double w, const double* matrix) {
        const V wv = _mm256_set1_pd(w);
        for (int i = 0; i < 4; ++i) s.v[i] = _mm256_add_pd(_mm256_mul_pd(wv, _mm256_loadu_pd(matrix + 4 * i)), s.v[i]);
    }
    static void SumStore(const Sum& s, double* out) {
        for (int i = 0; i < 4; ++i) _mm256_store_pd(out + 4 * i, s.v[i]);
    }
};

}  // namespace

void EnvelopeKernelAvx2(const EnvelopeKernelArgs& args) { RunEnvelopeKernel<Avx2>(args); }

}  // namespace detail
}  // namespace simhost
