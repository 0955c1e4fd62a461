// The envelope's point loop on SSE2, which every x86-64 processor has: two points per group.
#include "envelope_kernel_body.h"
#include "simd/lanes_sse2.h"

namespace simhost {
namespace detail {

void EnvelopeKernelBaseline(const EnvelopeKernelArgs& args) { RunEnvelopeKernel<simd::Sse2Lanes>(args); }

}  // namespace detail
}  // namespace simhost
