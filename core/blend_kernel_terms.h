// A point's terms, exactly as the straightforward blend forms them: which weights count, the
// pivot, the weights' two roundings, the signs, and the sum of the weighted values in deformer
// order. Nothing here is fused or reordered (core/ builds with -ffp-contract=off): the sum is
// bit for bit the straightforward one, so that what follows it only adds rounding.
//
// The list strategies skip zero weights, which changes no bit: the sum starts at +0 and
// x + (−0) = +0, so a component is never −0, and adding the ±0 that a zero weight times a
// finite value gives leaves any value unchanged. (Every motion is finite here: a blend with a
// non-finite one runs the straightforward way.)
#pragma once
#include <cstddef>
#include <cmath>
#include <cstdint>

#include "core/blend_kernel.h"
#include "core/weight_rounding.h"
#include "simd/component_sum.h"
#include "simd/portability.h"

// The per-point helpers must melt into the point loop: a call per point costs more than they do.
#define VORLANE_HOT VORLANE_FORCE_INLINE

namespace vorlane {
namespace {

VORLANE_HOT bool FiniteWeight(double v) { return std::isfinite(v); }

// The weight of deformer k as the blend sees it: 0 without a column or for a non-finite value.
VORLANE_HOT double DeformerWeight(const BlendKernelArgs& a, const double* row, std::int32_t k) {
    const std::int32_t column = a.columnOf[k];
    if (column < 0) return 0.0;
    const double v = row[column];
    return FiniteWeight(v) ? v : 0.0;
}

// The first deformer of largest weight, starting from deformer 0, as the pivot search runs.
inline std::int32_t PivotByDeformers(const BlendKernelArgs& a, const double* row) {
    std::int32_t pivot = 0;
    double best = DeformerWeight(a, row, 0);
    for (std::int32_t k = 1; k < a.numDeformers; ++k) {
        const double w = DeformerWeight(a, row, k);
        if (w > best) {
            best = w;
            pivot = k;
        }
    }
    return pivot;
}

// Keeps the first (k, w) of largest w, by masks rather than branches: the comparisons are as
// random as the weights.
VORLANE_HOT void KeepLargest(std::int32_t k, double w, std::int32_t& pivot, double& best) {
    const std::int32_t take = -static_cast<std::int32_t>(w > best);
    pivot = (k & take) | (pivot & ~take);
    best = w > best ? w : best;
}

// A point's terms in summation order: the deformer and its weight. Each point of a group has its own.
struct TermList {
    std::int32_t* deformer;
    double* weight;
};
constexpr int kListPad = static_cast<int>(kListPadding);

// Deformer order: the pivot, and the deformers of non-zero weight with their weights. Returns how many.
inline std::int32_t ListByDeformers(const BlendKernelArgs& a, const double* row, const TermList& list, std::int32_t* pivot) {
    std::int32_t m = 0;
    double best = DeformerWeight(a, row, 0);
    *pivot = 0;
    for (std::int32_t k = 0; k < a.numDeformers; ++k) {
        const double w = DeformerWeight(a, row, k);
        KeepLargest(k, w, *pivot, best);
        list.deformer[m] = k;
        list.weight[m] = w;
        m += w != 0.0 ? 1 : 0;  // overwritten unless kept: no branch
    }
    return m;
}

// The marked columns of finite weight as a list, in column order.
VORLANE_HOT std::int32_t ListMarkedColumns(const BlendKernelArgs& a, const double* row, const std::uint64_t* marks, const TermList& list) {
    std::int32_t m = 0;
    const std::size_t words = (a.stride + 63) / 64;
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            const std::size_t column = word * 64 + static_cast<std::size_t>(simd::LowestBit(bits));
            list.deformer[m] = a.deformerOfColumn[column];
            list.weight[m] = row[column];
            m += FiniteWeight(row[column]) ? 1 : 0;  // overwritten unless kept: no branch
        }
    }
    return m;
}

// DualQuaternion::DotReal on plain doubles.
VORLANE_HOT float DotRealSingle(const double* value, const double* pivot) {
    const double r = value[0] * pivot[0] + value[1] * pivot[1] + value[2] * pivot[2] + value[3] * pivot[3];
    return static_cast<float>(r);
}

VORLANE_NOINLINE void FillNegateRow(const double* motions, std::size_t n, std::int32_t pivot, std::uint8_t* row) {
    const double* pivotReal = motions + 8 * static_cast<std::size_t>(pivot);
    for (std::size_t k = 0; k < n; ++k) row[k] = DotRealSingle(motions + 8 * k, pivotReal) < 0.0f ? 1 : 0;
}

// The weight deformer k is added with: the rounded percent, negated where the deformer's real
// part points away from the pivot's. The pivot's row of the sign table is filled on first use.
class TermWeights {
public:
    VORLANE_HOT TermWeights(const BlendKernelArgs& a, std::int32_t pivot)
        : m_motions(a.motions), m_pivot_real(a.motions + 8 * static_cast<std::size_t>(pivot)), m_negate(nullptr) {
        if (!a.negate) return;
        const std::size_t n = static_cast<std::size_t>(a.numDeformers);
        std::uint8_t* row = a.negate + static_cast<std::size_t>(pivot) * n;
        if (VORLANE_UNLIKELY(!a.negateRowReady[pivot])) {
            FillNegateRow(a.motions, n, pivot, row);
            a.negateRowReady[pivot] = 1;
        }
        m_negate = row;
    }
    // For a weight already rounded.
    VORLANE_HOT double Of(std::int32_t k, double rounded) const {
        static const double kSign[2] = {1.0, -1.0};  // −w as a product: no branch on the sign
        const bool flip = m_negate ? m_negate[k] != 0 : DotRealSingle(m_motions + 8 * static_cast<std::size_t>(k), m_pivot_real) < 0.0f;
        return rounded * kSign[flip ? 1 : 0];
    }

private:
    const double* m_motions;
    const double* m_pivot_real;
    const std::uint8_t* m_negate;
};

// RoundedWeight in every lane.
template <class L>
VORLANE_HOT typename L::V RoundWeights(typename L::V percent) {
    return L::SingleQuotient(percent, 100.0f);
}

// RoundedWeight of w[0..m-1], in place (and of the padding past m, up to whole vectors).
template <class L>
VORLANE_HOT void RoundWeightList(double* w, std::int32_t m) {
    for (std::int32_t c = 0; c < m; c += L::kLanes) L::Store(w + c, RoundWeights<L>(L::Load(w + c)));
}

// The index of the first of the largest of w[0..m-1] (m > 0, none NaN), and that weight in
// best; w holds −∞ past m up to whole vectors.
template <class L>
VORLANE_HOT std::int32_t FirstLargest(const double* w, std::int32_t m, double* best) {
    typename L::V top = L::Load(w);
    for (std::int32_t c = L::kLanes; c < m; c += L::kLanes) top = L::Max(top, L::Load(w + c));
    top = L::ReduceMax(top);
    double lanes[L::kLanes];
    L::Store(lanes, top);
    *best = lanes[0];
    for (std::int32_t c = 0;; c += L::kLanes) {
        const int equal = L::MaskBits(L::Equal(L::Load(w + c), top));
        if (equal != 0) return c + simd::LowestBit(static_cast<std::uint64_t>(equal));
    }
}

// One point's eight sums (real w x y z, dual w x y z), as many components per vector as fit.
template <class L>
using Sum8 = simd::ComponentSum<L, 8>;

// A point's list of terms summed with their signs; the weights in the list already rounded.
template <class L>
VORLANE_HOT void SumTerms(const BlendKernelArgs& a, std::int32_t pivot, const TermList& list, std::int32_t m, double* out) {
    Sum8<L> sum = Sum8<L>::Zero();
    const TermWeights weights(a, pivot);
    for (std::int32_t t = 0; t < m; ++t) {
        const std::int32_t k = list.deformer[t];
        sum.AddScaled(weights.Of(k, list.weight[t]), a.motions + 8 * static_cast<std::size_t>(k));
    }
    sum.Store(out);
}

}  // namespace
}  // namespace vorlane
