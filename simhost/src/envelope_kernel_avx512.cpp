// The envelope's point loop on AVX-512F (this file builds with -mavx512f): eight points per group.
// Called only where the processor has AVX-512F.
#include "envelope_kernel_body.h"
#include "simd/lanes_avx512.h"

namespace simhost {
namespace detail {

void EnvelopeKernelAvx512(const EnvelopeKernelArgs& args) { RunEnvelopeKernel<simd::Avx512Lanes>(args); }

}  // namespace detail
}  // namespace simhost
