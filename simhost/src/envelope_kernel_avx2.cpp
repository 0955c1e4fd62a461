// The envelope's point loop on AVX2 (this file builds with -mavx2): four points per group.
// Called only where the processor has AVX2.
#include "envelope_kernel_body.h"
#include "simd/lanes_avx2.h"

namespace simhost {
namespace detail {

void EnvelopeKernelAvx2(const EnvelopeKernelArgs& args) { RunEnvelopeKernel<simd::Avx2Lanes>(args); }

}  // namespace detail
}  // namespace simhost
