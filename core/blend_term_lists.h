// The strategies that gather each point's non-zero terms into a list: ColumnScan, DeformerList.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/blend_kernel.h"
#include "core/blend_kernel_terms.h"
#include "simd/column_marks.h"
#include "simd/portability.h"

namespace vorlane {
namespace {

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
    static constexpr bool kReadsRowsSparsely = true;  // rows many cache lines wide: asked for ahead

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs& a, const double* const* rows, const TermList* lists, typename L::V* q) {
        constexpr int kGroup = L::kLanes;
        alignas(64) double sums[kGroup][8];
        const std::size_t words = (a.stride + 63) / 64;
        std::int32_t terms[kGroup];
        VORLANE_UNROLL(4)
        for (int j = 0; j < kGroup; ++j) {
            std::uint64_t* marks = a.columnBits + static_cast<std::size_t>(j) * words;
            if (a.columnMask) {
                simd::MarkNonZeroColumns<Marks, true>(rows[j], a.stride, a.columnMask, marks);
            } else {
                simd::MarkNonZeroColumns<Marks, false>(rows[j], a.stride, nullptr, marks);
            }
        }
        VORLANE_UNROLL(4)
        for (int j = 0; j < kGroup; ++j) {
            terms[j] = ListMarkedColumns(a, rows[j], a.columnBits + static_cast<std::size_t>(j) * words, lists[j]);
            for (int p = 0; p < kListPad; ++p) lists[j].weight[terms[j] + p] = -std::numeric_limits<double>::infinity();
        }
        VORLANE_UNROLL(4)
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
    static constexpr bool kReadsRowsSparsely = true;  // rows many cache lines wide: asked for ahead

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

}  // namespace
}  // namespace vorlane
