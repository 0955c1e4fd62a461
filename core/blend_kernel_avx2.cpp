// The blend's point loops on AVX2 (this file builds with -mavx2): four points per group. Called
// only where the processor has AVX2; the library itself loads anywhere.
#include <immintrin.h>

#include "core/blend_point_loop.h"
#include "core/blend_lanes_avx2.h"

namespace vorlane {

const BlendKernels kBlendKernelsAvx2 = MakeBlendKernels<Avx2>();

}  // namespace vorlane
