// The blend's point loops on SSE2, which every x86-64 processor has: two points per group.
#include <emmintrin.h>

#include "core/blend_point_loop.h"
#include "simd/lanes_sse2.h"

namespace vorlane {
namespace {

// lanes[b]: −0.0 (the sign bit alone) in lane j where bit j of b is set, else +0.0.
struct SignBits {
    alignas(16) double lanes[4][2];
    constexpr SignBits() : lanes() {
        for (int b = 0; b < 4; ++b)
            for (int j = 0; j < 2; ++j) lanes[b][j] = ((b >> j) & 1) ? -0.0 : 0.0;
    }
};
constexpr SignBits kSignBits;

struct Sse2 : simd::Sse2Lanes {
    static constexpr std::int32_t kEveryDeformerUpTo = 8;
    using Tail = ScalarBlendLanes;  // the points after the last full group, rounded as the groups
    using SignRows = std::uint64_t;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, V pivots) { return InterleavedSignRows<Sse2>(negateBits, pivots); }
    // −w in the lanes whose row has bit k set.
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) {
        return _mm_xor_pd(w, _mm_load_pd(kSignBits.lanes[(signs >> (4 * k)) & 3]));
    }
};

}  // namespace

const BlendKernels kBlendKernelsSse2 = MakeBlendKernels<Sse2>();

}  // namespace vorlane
