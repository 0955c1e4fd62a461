// A sum of N doubles kept in vectors of L (any lane set of simd/): the point loops' weighted
// sums of a motion's components, formed exactly as `sum += w · value` one component at a time.
#pragma once
#include "simd/portability.h"

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

template <class L, int N>
struct ComponentSum {
    static_assert(N % L::kLanes == 0, "whole vectors of components");
    static constexpr int kParts = N / L::kLanes;
    typename L::V part[kParts];

    static VORLANE_FORCE_INLINE ComponentSum Zero() {
        ComponentSum s;
        for (auto& p : s.part) p = L::Zero();
        return s;
    }
    // this += weight · values, component by component: the product, then the sum.
    VORLANE_FORCE_INLINE void AddScaled(double weight, const double* values) {
        const typename L::V w = L::Set1(weight);
        for (int i = 0; i < kParts; ++i) part[i] = L::Add(L::Mul(w, L::Load(values + i * L::kLanes)), part[i]);
    }
    // out: N doubles, aligned to a vector.
    VORLANE_FORCE_INLINE void Store(double* out) const {
        for (int i = 0; i < kParts; ++i) L::StoreAligned(out + i * L::kLanes, part[i]);
    }
};

}  // namespace
}  // namespace simd
