// The blend's point loop, written once over an instruction set's lanes (Isa) and included by one
// file per instruction set: a strategy gathers the sums of a group of points (one point per
// lane), MovePoints turns them into positions. Everything here has internal linkage, so that no
// code built for wider instructions can stand in for the baseline's.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/blend_kernel.h"
#include "core/blend_kernel_move.h"
#include "core/blend_kernel_terms.h"
#include "core/blend_layout.h"
#include "simd/column_marks.h"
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

// EveryDeformer: the straightforward loop itself, over every deformer in order, zero weights
// included, one point per lane. kN > 0: exactly kN deformers, known when compiled, so that every
// loop unrolls and the weights stay in registers; kN = 0: a.numDeformers of them.
template <class Isa, int kN>
struct EveryDeformerSums {
    static constexpr bool kUsesLists = false;

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs& a, const double* const* rows, const TermList*, typename L::V* q) {
        using V = typename L::V;
        const std::int32_t n = kN > 0 ? kN : a.numDeformers;
        V weights[kMaxDenseDeformers];
        if (a.firstOfContiguousColumns >= 0) {  // a row's weights side by side: whole vectors of them, transposed
            const std::size_t first = static_cast<std::size_t>(a.firstOfContiguousColumns);
            std::int32_t k = 0;
            for (; k + L::kColumnBlock <= n; k += L::kColumnBlock) L::LoadColumns(rows, first + static_cast<std::size_t>(k), weights + k);
            for (; k < n; ++k) weights[k] = L::Gather(rows, first + static_cast<std::size_t>(k));
        } else {
            for (std::int32_t k = 0; k < n; ++k) {
                const std::int32_t column = a.columnOf[k];
                weights[k] = column < 0 ? L::Zero() : L::Gather(rows, static_cast<std::size_t>(column));
            }
        }
        for (std::int32_t k = 0; k < n; ++k) weights[k] = L::KeepWhere(L::IsFinite(weights[k]), weights[k]);  // non-finite counts as 0
        // The pivot: the first deformer of largest weight, from deformer 0.
        V best = weights[0], pivot = L::Zero();
        for (std::int32_t k = 1; k < n; ++k) {
            const typename L::M above = L::Greater(weights[k], best);
            best = L::Select(above, weights[k], best);
            pivot = L::Select(above, L::Set1(static_cast<double>(k)), pivot);
        }
        const typename L::SignRows signs = L::PivotSignRows(a.negateBits, pivot);
        for (int c = 0; c < 8; ++c) q[c] = L::Zero();
        for (std::int32_t k = 0; k < n; ++k) {
            const double* m = a.motions + 8 * static_cast<std::size_t>(k);
            const V w = L::NegateBySignRow(signs, k, RoundWeights<L>(weights[k]));
            for (int c = 0; c < 8; ++c) q[c] = L::Add(L::Mul(w, L::Set1(m[c])), q[c]);
        }
    }
};

// The identity motion's sum: what a point with no term gets (the straightforward sum is then 0,
// and ToMatrix4 makes the identity of it).
VORLANE_HOT void StoreRest(double* out) {
    out[0] = 1.0;
    for (int c = 1; c < 8; ++c) out[c] = 0.0;
}

// ColumnScan: a group's rows, stage by stage (every point's marks, then every point's terms,
// then every point's sum), so that the points' chains of dependent loads overlap. The marked
// columns of finite weight are the terms, already in deformer order; the pivot and the rounding
// work on each list several weights at a time (it ends in kListPad −∞ entries).
template <class Isa, class Marks = Isa>
struct ColumnScanSums {
    static constexpr bool kUsesLists = true;

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs& a, const double* const* rows, const TermList* lists, typename L::V* q) {
        constexpr int kGroup = L::kLanes;
        alignas(64) double sums[kGroup][8];
        const std::size_t words = (a.stride + 63) / 64;
        std::int32_t terms[kGroup];
#pragma GCC unroll 4
        for (int j = 0; j < kGroup; ++j) {
            std::uint64_t* marks = a.columnBits + static_cast<std::size_t>(j) * words;
            if (a.columnMask) {
                simd::MarkNonZeroColumns<Marks, true>(rows[j], a.stride, a.columnMask, marks);
            } else {
                simd::MarkNonZeroColumns<Marks, false>(rows[j], a.stride, nullptr, marks);
            }
        }
#pragma GCC unroll 4
        for (int j = 0; j < kGroup; ++j) {
            terms[j] = ListMarkedColumns(a, rows[j], a.columnBits + static_cast<std::size_t>(j) * words, lists[j]);
            for (int p = 0; p < kListPad; ++p) lists[j].weight[terms[j] + p] = -__builtin_inf();
        }
#pragma GCC unroll 4
        for (int j = 0; j < kGroup; ++j) {
            const std::int32_t m = terms[j];
            if (m == 0) {
                StoreRest(sums[j]);
                continue;
            }
            double best;
            const std::int32_t first = FirstLargest<Isa>(lists[j].weight, m, &best);
            // Every unmarked weight is 0, so a positive largest term is the pivot; otherwise
            // zeros and negatives compete, and the search runs over the deformers.
            const std::int32_t pivot = best > 0.0 ? lists[j].deformer[first] : PivotByDeformers(a, rows[j]);
            RoundWeightList<Isa>(lists[j].weight, m);
            SumTerms<Isa>(a, pivot, lists[j], m, sums[j]);
        }
        L::LoadSums(sums, q);
    }
};

// DeformerList: each deformer's column in turn, the non-zero weights kept in deformer order.
template <class Isa>
struct DeformerListSums {
    static constexpr bool kUsesLists = true;

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs& a, const double* const* rows, const TermList* lists, typename L::V* q) {
        constexpr int kGroup = L::kLanes;
        alignas(64) double sums[kGroup][8];
        for (int j = 0; j < kGroup; ++j) {
            std::int32_t pivot = 0;
            const std::int32_t m = ListByDeformers(a, rows[j], lists[j], &pivot);
            if (m == 0) {
                StoreRest(sums[j]);
                continue;
            }
            for (std::int32_t t = 0; t < m; ++t) lists[j].weight[t] = static_cast<double>(RoundedWeight(lists[j].weight[t]));
            SumTerms<Isa>(a, pivot, lists[j], m, sums[j]);
        }
        L::LoadSums(sums, q);
    }
};

// NoDeformers: every point's sum is the rest motion.
struct NoDeformerSums {
    static constexpr bool kUsesLists = false;

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs&, const double* const*, const TermList*, typename L::V* q) {
        q[0] = L::Set1(1.0);
        for (int c = 1; c < 8; ++c) q[c] = L::Zero();
    }
};

// Every point, a group of Isa::kLanes at a time, then one at a time.
template <class Isa, class Strategy>
std::size_t RunPoints(const BlendKernelArgs& args) {
    const BlendKernelArgs a = args;  // a local copy: stores through the scratch pointers cannot change it
    constexpr int kLanes = Isa::kLanes;
    static const double kNoWeights[1] = {0.0};  // read at column 0 when there is no stride
    static_assert(kLanes <= static_cast<int>(kMaxGroupPoints), "the scratch holds lists for kMaxGroupPoints points");
    TermList lists[kLanes] = {};
    if (Strategy::kUsesLists) {
        for (int j = 0; j < kLanes; ++j) {
            const std::size_t offset = static_cast<std::size_t>(j) * (static_cast<std::size_t>(a.numDeformers) + kListPad);
            lists[j] = TermList{a.listDeformer + offset, a.listWeight + offset};
        }
    }
    const MeshLanes<Isa> mesh(a);
    const MeshLanes<ScalarBlendLanes> meshScalar(a);
    const auto rowOf = [&](std::size_t point) { return a.stride != 0 ? a.weights + point * a.stride : kNoWeights; };
    std::size_t kept = 0, i = 0;
    const double* rows[kLanes];
    // A block of groups at a time, stage by stage (every group's sums, then every group's
    // points): short loop bodies whose iterations overlap in the processor, where one long body
    // per group would wait out each group's chain of dependent operations.
    constexpr std::size_t kBlockGroups = 16;
    typename Isa::V blockSums[kBlockGroups][8];
    while (i + kLanes <= a.count) {
        const std::size_t groups = std::min(kBlockGroups, (a.count - i) / kLanes);
        for (std::size_t g = 0; g < groups; ++g) {
            for (int j = 0; j < kLanes; ++j) rows[j] = rowOf(i + g * kLanes + static_cast<std::size_t>(j));
            Strategy::template Sums<Isa>(a, rows, lists, blockSums[g]);
        }
        for (std::size_t g = 0; g < groups; ++g) {
            kept += MovePoints<Isa>(a, mesh, blockSums[g], i);
            i += kLanes;
        }
    }
    for (; i < a.count; ++i) {
        rows[0] = rowOf(i);
        double q[8];
        Strategy::template Sums<ScalarBlendLanes>(a, rows, lists, q);
        kept += MovePoints<ScalarBlendLanes>(a, meshScalar, q, i);
    }
    return kept;
}

// EveryDeformer with its own loop for each count up to Isa::kEveryDeformerUpTo.
template <class Isa>
std::size_t RunEveryDeformer(const BlendKernelArgs& a) {
    static_assert(Isa::kEveryDeformerUpTo == 8 || Isa::kEveryDeformerUpTo == 16, "one case per count");
    switch (a.numDeformers) {
        case 1: return RunPoints<Isa, EveryDeformerSums<Isa, 1>>(a);
        case 2: return RunPoints<Isa, EveryDeformerSums<Isa, 2>>(a);
        case 3: return RunPoints<Isa, EveryDeformerSums<Isa, 3>>(a);
        case 4: return RunPoints<Isa, EveryDeformerSums<Isa, 4>>(a);
        case 5: return RunPoints<Isa, EveryDeformerSums<Isa, 5>>(a);
        case 6: return RunPoints<Isa, EveryDeformerSums<Isa, 6>>(a);
        case 7: return RunPoints<Isa, EveryDeformerSums<Isa, 7>>(a);
        case 8: return RunPoints<Isa, EveryDeformerSums<Isa, 8>>(a);
        default:
            if constexpr (Isa::kEveryDeformerUpTo == 16) {
                switch (a.numDeformers) {
                    case 9: return RunPoints<Isa, EveryDeformerSums<Isa, 9>>(a);
                    case 10: return RunPoints<Isa, EveryDeformerSums<Isa, 10>>(a);
                    case 11: return RunPoints<Isa, EveryDeformerSums<Isa, 11>>(a);
                    case 12: return RunPoints<Isa, EveryDeformerSums<Isa, 12>>(a);
                    case 13: return RunPoints<Isa, EveryDeformerSums<Isa, 13>>(a);
                    case 14: return RunPoints<Isa, EveryDeformerSums<Isa, 14>>(a);
                    case 15: return RunPoints<Isa, EveryDeformerSums<Isa, 15>>(a);
                    default: return RunPoints<Isa, EveryDeformerSums<Isa, 16>>(a);
                }
            }
            return RunPoints<Isa, EveryDeformerSums<Isa, 8>>(a);  // never: the layout stops at the limit
    }
}

// Every strategy's loop.
template <class Isa>
constexpr BlendKernels MakeBlendKernels() {
    return BlendKernels{Isa::kEveryDeformerUpTo, &RunPoints<Isa, NoDeformerSums>, &RunEveryDeformer<Isa>,
                        &RunPoints<Isa, ColumnScanSums<Isa>>, &RunPoints<Isa, DeformerListSums<Isa>>};
}

// Dense: the loops that visit every deformer; Lists: those of the list strategies, whose rows
// are marked with Marks.
template <class Dense, class Lists, class Marks>
constexpr BlendKernels MakeMixedBlendKernels() {
    return BlendKernels{Dense::kEveryDeformerUpTo, &RunPoints<Dense, NoDeformerSums>, &RunEveryDeformer<Dense>,
                        &RunPoints<Lists, ColumnScanSums<Lists, Marks>>, &RunPoints<Lists, DeformerListSums<Lists>>};
}

}  // namespace
}  // namespace vorlane
