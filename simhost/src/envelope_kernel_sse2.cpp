// The envelope's point loop on SSE2, which every x86-64 processor has: two points per group.
#include <emmintrin.h>

#include "envelope_kernel_body.h"
#include "simd/lanes_sse2.h"

namespace simhost {
namespace detail {
namespace {

struct Sse2 : simd::Sse2Lanes {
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

}  // namespace detail
}  // namespace simhost
