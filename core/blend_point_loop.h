// The blend's point loop, written once over an instruction set's lanes (Isa) and included by one
// file per instruction set: a strategy gathers the sums of a group of points (one point per
// lane), MovePoints turns them into positions. Everything here has internal linkage, so that no
// code built for wider instructions can stand in for the baseline's.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/blend_every_deformer.h"
#include "core/blend_kernel.h"
#include "core/blend_kernel_move.h"
#include "core/blend_sign_rows.h"
#include "core/blend_term_lists.h"
#include "simd/prefetch.h"

namespace vorlane {
namespace {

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
    using Tail = typename Isa::Tail;
    const MeshLanes<Tail> meshScalar(a);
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
            const std::size_t first = i + g * kLanes;
            if (Strategy::kReadsRowsSparsely && first + simd::kPrefetchPoints + kLanes <= a.count) {
                simd::PrefetchRows(a.weights, a.stride, first + simd::kPrefetchPoints, kLanes);
            }
            for (int j = 0; j < kLanes; ++j) rows[j] = rowOf(first + static_cast<std::size_t>(j));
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
        Strategy::template Sums<Tail>(a, rows, lists, q);
        kept += MovePoints<Tail>(a, meshScalar, q, i);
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
