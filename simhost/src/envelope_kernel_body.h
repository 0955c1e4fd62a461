// The envelope's point loop, written once over an instruction set's lane operations (Isa) and
// included by one file per instruction set; everything here has internal linkage.
//
// Per point: the weights that count (finite, non-zero) are found several columns at a time;
// their matrices are summed with the weights, in column order, the sum of weights riding along
// in the same vectors; the sum is scaled by 1 / Σw (the identity when Σw is 0), and the point
// is moved by it, a group of points at once.
#pragma once
#include <cstddef>
#include <cstdint>

#include "envelope_kernel.h"
#include "simd/column_marks.h"
#include "simd/component_sum.h"
#include "simd/lanes_scalar.h"
#include "simd/prefetch.h"

#define SIMHOST_HOT inline __attribute__((always_inline))

namespace simhost {
namespace detail {
namespace {

// The weighted sums of a group of points into sums[j][16], stage by stage (every point's
// columns, then every point's sum over its marked columns in column order), so that the points'
// chains of dependent loads overlap.
template <class Isa, int kGroup>
SIMHOST_HOT void SumGroup(const EnvelopeKernelArgs& a, std::size_t first, double (*sums)[16]) {
    const std::size_t words = (a.columns + 63) / 64;
    bool marked[kGroup];
    for (int j = 0; j < kGroup; ++j) {
        const std::size_t point = first + static_cast<std::size_t>(j);
        marked[j] = point < a.rows && simd::MarkNonZeroColumns<Isa, false>(a.weights + point * a.columns, a.columns, nullptr,
                                                                             a.columnBits + static_cast<std::size_t>(j) * words);
    }
    for (int j = 0; j < kGroup; ++j) {
        simd::ComponentSum<Isa, 16> acc = simd::ComponentSum<Isa, 16>::Zero();
        if (marked[j]) {
            const double* row = a.weights + (first + static_cast<std::size_t>(j)) * a.columns;
            const std::uint64_t* marks = a.columnBits + static_cast<std::size_t>(j) * words;
            for (std::size_t word = 0; word < words; ++word) {
                for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
                    const std::size_t column = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
                    const double w = row[column];
                    if (__builtin_expect(!__builtin_isfinite(w), 0)) continue;  // counts as 0
                    acc.AddScaled(w, a.matrices + kEnvelopeMatrixSize * column);
                }
            }
        }
        acc.Store(sums[j]);
    }
}

// Few columns: every column's matrix, zero weights included (all matrices are finite, so a
// zero weight adds +0 or −0, which changes no sum), with one point per lane. m[c] gets entry c
// of each point's sum, m[12] its Σw.
template <class L>
SIMHOST_HOT void SumEveryColumn(const EnvelopeKernelArgs& a, std::size_t first, typename L::V* m) {
    using V = typename L::V;
    static const double kNoWeights[kEnvelopeMaxDenseColumns] = {};  // rows past the weights
    const double* rows[L::kLanes];
    for (int j = 0; j < L::kLanes; ++j) {
        const std::size_t point = first + static_cast<std::size_t>(j);
        rows[j] = point < a.rows ? a.weights + point * a.columns : kNoWeights;
    }
    for (int c = 0; c < 13; ++c) m[c] = L::Zero();
    const auto add = [&](std::size_t k, V raw) {
        const V w = L::KeepWhere(L::IsFinite(raw), raw);  // a non-finite weight counts as 0
        const double* matrix = a.matrices + kEnvelopeMatrixSize * k;
        for (int c = 0; c < 13; ++c) m[c] = L::Add(L::Mul(w, L::Set1(matrix[c])), m[c]);
    };
    std::size_t k = 0;
    for (; k + L::kColumnBlock <= a.columns; k += L::kColumnBlock) {  // whole vectors of each row, transposed
        V raw[L::kColumnBlock];
        L::LoadColumns(rows, k, raw);
        for (int c = 0; c < L::kColumnBlock; ++c) add(k + static_cast<std::size_t>(c), raw[c]);
    }
    for (; k < a.columns; ++k) add(k, L::Gather(rows, k));
}

// L::kLanes points at once, one per lane: scale the sums by 1 / Σw (identity where Σw is 0)
// and move the points. m[c] is entry c of each point's sum, m[12] its Σw.
template <class L>
SIMHOST_HOT void MoveGroup(const EnvelopeKernelArgs& a, const typename L::V* m, const double* source, double* target) {
    using V = typename L::V;
    const V total = m[12];
    const typename L::M blended = L::NotZero(total);
    const V inverse = L::Div(L::Set1(1.0), total);
    const double* identity = a.matrices + kEnvelopeMatrixSize * a.columns;
    V b[12];
    for (int i = 0; i < 12; ++i) b[i] = L::Select(blended, L::Mul(m[i], inverse), L::Set1(identity[i]));
    V x, y, z;
    L::LoadPoints(source, x, y, z);
    const V nx = L::Add(L::Add(L::Add(L::Mul(x, b[0]), L::Mul(y, b[3])), L::Mul(z, b[6])), b[9]);
    const V ny = L::Add(L::Add(L::Add(L::Mul(x, b[1]), L::Mul(y, b[4])), L::Mul(z, b[7])), b[10]);
    const V nz = L::Add(L::Add(L::Add(L::Mul(x, b[2]), L::Mul(y, b[5])), L::Mul(z, b[8])), b[11]);
    L::StorePoints(target, nx, ny, nz);
}

// One lane of plain doubles, for the points left over after the last full group.
struct ScalarLanes : simd::ScalarLanes {
    static V Div(V a, V b) { return b != 0.0 ? a / b : 0.0; }  // unused where b is 0
};

template <class Isa>
void RunEnvelopeKernel(const EnvelopeKernelArgs& args) {
    const EnvelopeKernelArgs a = args;  // a local copy: stores through the scratch pointers cannot change it
    constexpr int kLanes = Isa::kLanes;
    alignas(64) double sums[kLanes][16];
    typename Isa::V m[16];
    std::size_t i = 0;
    for (; i + kLanes <= a.count; i += kLanes) {
        if (a.everyColumn) {
            SumEveryColumn<Isa>(a, i, m);
        } else {
            if (i + simd::kPrefetchPoints + kLanes <= a.rows) simd::PrefetchRows(a.weights, a.columns, i + simd::kPrefetchPoints, kLanes);
            SumGroup<Isa, kLanes>(a, i, sums);
            Isa::LoadSums(sums, m);
        }
        MoveGroup<Isa>(a, m, a.source + 3 * i, a.target + 3 * i);
    }
    for (; i < a.count; ++i) {
        double one[16];
        if (a.everyColumn) {
            SumEveryColumn<ScalarLanes>(a, i, one);
        } else {
            SumGroup<Isa, 1>(a, i, sums);
            ScalarLanes::LoadSums(sums, one);
        }
        MoveGroup<ScalarLanes>(a, one, a.source + 3 * i, a.target + 3 * i);
    }
}

}  // namespace
}  // namespace detail
}  // namespace simhost
