// Each lane's sign row (which deformers are negated against the lane's pivot) for the lane sets
// that pick it from a table one lane at a time: SSE2, and single points.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/blend_kernel_terms.h"
#include "core/blend_layout.h"
#include "simd/lanes_scalar.h"

namespace vorlane {
namespace {

// Bit i of each byte moved to bit 4i, for Spread16.
struct NibbleSpread {
    std::uint32_t of[256];
    constexpr NibbleSpread() : of() {
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                if ((b >> i) & 1) of[b] |= 1u << (4 * i);
    }
};
constexpr NibbleSpread kNibbleSpread;
static_assert(kMaxDenseDeformers <= 16, "Spread16 takes sign rows of at most 16 deformers");

// Bit k of a 16-bit row moved to bit 4k, so that the rows of up to four lanes interleave.
VORLANE_HOT std::uint64_t Spread16(std::uint32_t row) {
    return kNibbleSpread.of[row & 255] | (static_cast<std::uint64_t>(kNibbleSpread.of[(row >> 8) & 255]) << 32);
}

// Each lane's sign row (bit k: deformer k is negated against the lane's pivot), interleaved:
// nibble k, bit j for lane j. For instruction sets of at most four lanes.
template <class L>
VORLANE_HOT std::uint64_t InterleavedSignRows(const std::uint32_t* negateBits, typename L::V pivots) {
    double pivotOfLane[L::kLanes];
    L::Store(pivotOfLane, pivots);
    std::uint64_t signs = 0;
    for (int j = 0; j < L::kLanes; ++j) signs |= Spread16(negateBits[static_cast<std::int32_t>(pivotOfLane[j])]) << j;
    return signs;
}

// One lane of plain doubles with the blend's own operations: the points after the last full group.
struct ScalarBlendLanes : simd::ScalarLanes {
    using SignRows = std::uint64_t;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, V pivots) { return InterleavedSignRows<ScalarBlendLanes>(negateBits, pivots); }
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) { return ((signs >> (4 * k)) & 1) != 0 ? -w : w; }
};

// The same, rounding each multiply-add once: the tail of the loops whose lanes fuse them, so
// that a point gets the same bits in the tail as in a full group.
struct FusedScalarBlendLanes : ScalarBlendLanes {
    static V MulAdd(V a, V b, V c) { return std::fma(a, b, c); }
    static V MulSub(V a, V b, V c) { return std::fma(a, b, -c); }
    static V NegMulAdd(V a, V b, V c) { return std::fma(-a, b, c); }
};

}  // namespace
}  // namespace vorlane
