// The strategies that visit every deformer at every point, one point per lane: EveryDeformer
// (the straightforward loop itself, weights and signs as the lanes' vectors) and NoDeformers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/blend_kernel.h"
#include "core/blend_kernel_terms.h"
#include "core/blend_layout.h"

namespace vorlane {
namespace {

// EveryDeformer: the straightforward loop itself, over every deformer in order, zero weights
// included, one point per lane. kN > 0: exactly kN deformers, known when compiled, so that every
// loop unrolls and the weights stay in registers; kN = 0: a.numDeformers of them.
template <class Isa, int kN>
struct EveryDeformerSums {
    static constexpr bool kUsesLists = false;
    static constexpr bool kReadsRowsSparsely = false;  // rows of a few cache lines: the processor streams them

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

// NoDeformers: every point's sum is the rest motion.
struct NoDeformerSums {
    static constexpr bool kUsesLists = false;
    static constexpr bool kReadsRowsSparsely = false;

    template <class L>
    VORLANE_HOT static void Sums(const BlendKernelArgs&, const double* const*, const TermList*, typename L::V* q) {
        q[0] = L::Set1(1.0);
        for (int c = 1; c < 8; ++c) q[c] = L::Zero();
    }
};

}  // namespace
}  // namespace vorlane
