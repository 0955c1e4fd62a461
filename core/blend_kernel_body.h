// The blend's point loop, written once over an instruction set's lane operations (Isa) and
// included by one file per instruction set. Everything here has internal linkage, so that no
// code built for wider instructions can stand in for the baseline's.
//
// Every lane computes exactly what the straightforward blend computes, operation for
// operation and in the same order: vectors hold either the eight components of one point's
// sum (each component still summed over k = 0, 1, ... in order) or the same quantity for
// several points. Nothing is fused or reassociated (these files build with -ffp-contract=off).
//
// Past kMaxDenseDeformers deformers zero weights are skipped, which changes no bit: the sum
// starts at +0 and x + (−0) = +0, so a component is never −0, and adding the ±0 that a zero
// weight times a finite value gives leaves any other value unchanged. Deformers with a
// non-finite value (0 · ∞ is NaN) are never skipped.
#pragma once
#include <emmintrin.h>  // SSE2 is in every build

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/blend_kernel.h"
#include "core/weight_rounding.h"
#include "simd/lanes_scalar.h"

// The per-point helpers must melt into the point loop: a call per point costs more than they do.
#define VORLANE_HOT inline __attribute__((always_inline))

namespace vorlane {
namespace {

inline bool FiniteWeight(double v) { return __builtin_isfinite(v); }

// A point's terms, in summation order: the deformer and its weight in percent. Each point of a
// group has its own.
struct TermList {
    std::int32_t* deformer;
    double* weight;
};
// Entries a point's list has past its terms, for reading whole vectors of weights.
constexpr int kListPad = static_cast<int>(kListPadding);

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

// Keeps the first (k, w) of largest w: selected by masks, not branches, since the comparisons
// are as random as the weights.
VORLANE_HOT void KeepLargest(std::int32_t k, double w, std::int32_t& pivot, double& best) {
    const std::int32_t take = -static_cast<std::int32_t>(w > best);
    pivot = (k & take) | (pivot & ~take);
    best = _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(w), _mm_set_sd(best)));  // w > best ? w : best
}

// Deformer order: the pivot, and the deformers to add (non-zero weight, or a value that even
// a zero weight changes) with their weights. Returns how many.
inline std::int32_t ListByDeformers(const BlendKernelArgs& a, const double* row, const TermList& list,
                                    std::int32_t* pivot) {
    std::int32_t m = 0;
    double best = DeformerWeight(a, row, 0);
    *pivot = 0;
    for (std::int32_t k = 0; k < a.numDeformers; ++k) {
        const double w = DeformerWeight(a, row, k);
        KeepLargest(k, w, *pivot, best);
        list.deformer[m] = k;
        list.weight[m] = w;
        m += (w != 0.0 || a.alwaysAdded[k]) ? 1 : 0;  // overwritten unless kept: no branch
    }
    return m;
}

// Puts the first m entries in deformer order (they name distinct deformers).
inline void SortByDeformer(const BlendKernelArgs& a, const TermList& list, std::int32_t m) {
    for (std::int32_t t = 0; t < m; ++t) {
        const std::int32_t k = list.deformer[t];
        a.weightByDeformer[k] = list.weight[t];
        a.deformerBits[k >> 6] |= std::uint64_t{1} << (k & 63);
    }
    std::int32_t t = 0;
    const std::int32_t words = (a.numDeformers + 63) / 64;
    for (std::int32_t word = 0; word < words && t < m; ++word) {
        std::uint64_t bits = a.deformerBits[word];
        a.deformerBits[word] = 0;  // every set bit is this list's: the words end all 0 again
        for (; bits != 0; bits &= bits - 1) {
            const std::int32_t k = word * 64 + __builtin_ctzll(bits);
            list.deformer[t] = k;
            list.weight[t] = a.weightByDeformer[k];
            ++t;
        }
    }
}

// Column order, several columns per instruction: marks in words the columns whose weight is
// not zero (NaN and infinities included: the few there are, the passes over the marks drop)
// and is read by a deformer; returns whether any is. Without a column mask every column is
// read by a deformer.
template <class Isa, bool kMasked>
VORLANE_HOT bool MarkColumns(const BlendKernelArgs& a, const double* row, std::uint64_t* words) {
    constexpr std::size_t kLanes = Isa::kLanes;
    const auto chunk = [&](std::size_t c) {
        int bits = Isa::NonZeroBits(row + c);
        if (kMasked) bits &= Isa::MaskBits(Isa::LoadMask(a.columnMask + c));
        return static_cast<std::uint64_t>(bits);
    };
    std::uint64_t any = 0;
    std::size_t word = 0, c = 0;
    for (; c + 64 <= a.stride; c += 64) {  // whole words: constant shifts, unrolled
        std::uint64_t bits = 0;
        for (std::size_t q = 0; q < 64; q += kLanes) bits |= chunk(c + q) << q;
        words[word++] = bits;
        any |= bits;
    }
    if (c < a.stride) {
        std::uint64_t bits = 0;
        std::size_t q = 0;
        for (; c + q + kLanes <= a.stride; q += kLanes) bits |= chunk(c + q) << q;
        for (; c + q < a.stride; ++q) {
            const bool read = !kMasked || a.columnMask[c + q] != 0;
            bits |= static_cast<std::uint64_t>(read && row[c + q] != 0.0 ? 1 : 0) << q;
        }
        words[word] = bits;
        any |= bits;
    }
    return any != 0;
}

// The marked columns of finite weight as a list, in column order.
VORLANE_HOT std::int32_t ListMarkedColumns(const BlendKernelArgs& a, const double* row, const std::uint64_t* marks,
                                           const TermList& list) {
    std::int32_t m = 0;
    const std::size_t words = (a.stride + 63) / 64;
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            const std::size_t column = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            list.deformer[m] = a.deformerOfColumn[column];
            list.weight[m] = row[column];
            m += FiniteWeight(row[column]) ? 1 : 0;  // overwritten unless kept: no branch
        }
    }
    return m;
}

VORLANE_HOT float DotRealSingle(const double* value, const double* pivot) {
    const double r = value[0] * pivot[0] + value[1] * pivot[1] + value[2] * pivot[2] + value[3] * pivot[3];
    return static_cast<float>(r);
}

__attribute__((noinline)) void FillNegateRow(const double* motions, std::size_t n, std::int32_t pivot, std::uint8_t* row) {
    const double* pivotReal = motions + 8 * static_cast<std::size_t>(pivot);
    for (std::size_t k = 0; k < n; ++k) row[k] = DotRealSingle(motions + 8 * k, pivotReal) < 0.0f ? 1 : 0;
}

// The pivot's row of the sign table, filled on first use.
VORLANE_HOT const std::uint8_t* NegateRow(const BlendKernelArgs& a, std::int32_t pivot) {
    const std::size_t n = static_cast<std::size_t>(a.numDeformers);
    std::uint8_t* row = a.negate + static_cast<std::size_t>(pivot) * n;
    if (__builtin_expect(!a.negateRowReady[pivot], 0)) {
        FillNegateRow(a.motions, n, pivot, row);
        a.negateRowReady[pivot] = 1;
    }
    return row;
}

// The weight deformer k is added with: the percent rounded, negated where the deformer's real
// part points away from the pivot's.
class TermWeights {
public:
    VORLANE_HOT TermWeights(const BlendKernelArgs& a, std::int32_t pivot)
        : m_motions(a.motions),
          m_pivot_real(a.motions + 8 * static_cast<std::size_t>(pivot)),
          m_negate(a.negate ? NegateRow(a, pivot) : nullptr) {}

    VORLANE_HOT double Of(std::int32_t k, double percent) const {
        return OfRounded(k, static_cast<double>(RoundedWeight(percent)));
    }
    // The same for a weight already rounded.
    VORLANE_HOT double OfRounded(std::int32_t k, double rounded) const {
        static const double kSign[2] = {1.0, -1.0};  // −w as a product: no branch on the sign
        const bool flip = m_negate ? m_negate[k] != 0 : DotRealSingle(m_motions + 8 * static_cast<std::size_t>(k), m_pivot_real) < 0.0f;
        return rounded * kSign[flip ? 1 : 0];
    }

private:
    const double* m_motions;
    const double* m_pivot_real;
    const std::uint8_t* m_negate;
};

// The sums of a group of points whose columns are in deformer order: the marked columns of
// finite weight are the terms, already in summation order. Stage by stage (every point's
// columns, then every point's terms, then every point's sum), so that the points' chains of
// dependent loads overlap instead of running one after another. The pivot and the rounding work
// on each point's list of weights several at a time (the list ends in kListPad −∞ entries).
template <class Isa, int kGroup>
VORLANE_HOT void SumInColumnOrder(const BlendKernelArgs& a, const double* const* rows, const TermList* lists,
                                  double (*sums)[8]) {
    const std::size_t words = (a.stride + 63) / 64;
    std::int32_t terms[kGroup];
#pragma GCC unroll 4
    for (int j = 0; j < kGroup; ++j) {
        std::uint64_t* marks = a.columnBits + static_cast<std::size_t>(j) * words;
        if (a.columnMask) {
            MarkColumns<Isa, true>(a, rows[j], marks);
        } else {
            MarkColumns<Isa, false>(a, rows[j], marks);
        }
    }
#pragma GCC unroll 4
    for (int j = 0; j < kGroup; ++j) {
        terms[j] = ListMarkedColumns(a, rows[j], a.columnBits + static_cast<std::size_t>(j) * words, lists[j]);
        for (int p = 0; p < kListPad; ++p) lists[j].weight[terms[j] + p] = -__builtin_inf();
    }
#pragma GCC unroll 4
    for (int j = 0; j < kGroup; ++j) {
        typename Isa::Sum acc = Isa::SumZero();
        const std::int32_t m = terms[j];
        if (m > 0) {  // nothing to add otherwise: the pivot does not matter
            double* w = lists[j].weight;
            double best;
            const std::int32_t first = Isa::FirstLargest(w, m, &best);
            // Every unmarked weight is 0, so a positive largest term is the pivot; otherwise
            // zeros and negatives compete, and the search runs over the deformers.
            const std::int32_t pivot = best > 0.0 ? lists[j].deformer[first] : PivotByDeformers(a, rows[j]);
            Isa::RoundWeightList(w, m);
            const TermWeights weights(a, pivot);
            for (std::int32_t t = 0; t < m; ++t) {
                const std::int32_t k = lists[j].deformer[t];
                Isa::SumAdd(acc, weights.OfRounded(k, w[t]), a.motions + 8 * static_cast<std::size_t>(k));
            }
        }
        Isa::SumStore(acc, sums[j]);
    }
}

// The sums of a group of points of any other layout: a list of terms per point, sorted into
// deformer order when the columns are not in it.
template <class Isa, int kGroup>
VORLANE_HOT void SumByList(const BlendKernelArgs& a, const double* const* rows, const TermList* lists, double (*sums)[8]) {
    for (int j = 0; j < kGroup; ++j) {
        std::int32_t pivot = 0, m = 0;
        if (a.scanColumns) {
            std::uint64_t* marks = a.columnBits;
            const bool marked = a.columnMask ? MarkColumns<Isa, true>(a, rows[j], marks) : MarkColumns<Isa, false>(a, rows[j], marks);
            if (marked) m = ListMarkedColumns(a, rows[j], marks, lists[j]);
            if (m > 0) {
                SortByDeformer(a, lists[j], m);
                double best = -__builtin_inf();  // the first of largest weight, in deformer order
                for (std::int32_t t = 0; t < m; ++t) KeepLargest(lists[j].deformer[t], lists[j].weight[t], pivot, best);
                if (!(best > 0.0)) pivot = PivotByDeformers(a, rows[j]);
            }
        } else {
            m = ListByDeformers(a, rows[j], lists[j], &pivot);
        }
        typename Isa::Sum acc = Isa::SumZero();
        if (m > 0) {
            const TermWeights weights(a, pivot);
            for (std::int32_t t = 0; t < m; ++t) {
                const std::int32_t k = lists[j].deformer[t];
                Isa::SumAdd(acc, weights.Of(k, lists[j].weight[t]), a.motions + 8 * static_cast<std::size_t>(k));
            }
        }
        Isa::SumStore(acc, sums[j]);
    }
}

template <class Isa, int kGroup>
VORLANE_HOT void SumGroup(const BlendKernelArgs& a, const double* const* rows, const TermList* lists, double (*sums)[8]) {
    if (a.numDeformers == 0) {
        for (int j = 0; j < kGroup; ++j) Isa::SumStore(Isa::SumZero(), sums[j]);
    } else if (a.scanColumns && a.columnsAscending) {
        SumInColumnOrder<Isa, kGroup>(a, rows, lists, sums);
    } else {
        SumByList<Isa, kGroup>(a, rows, lists, sums);
    }
}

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

template <class L>
VORLANE_HOT typename L::V NegateByInterleavedRow(std::uint64_t signs, std::int32_t k, typename L::V w) {
    return L::NegateLanes(static_cast<int>((signs >> (4 * k)) & ((1u << L::kLanes) - 1)), w);
}

// Few deformers: the straightforward loop itself, over every deformer in order, zero weights
// included, with one point per lane. q[c] gets component c of each point's sum.
// kN > 0: exactly kN deformers, known when compiled, so that every loop unrolls and the weights
// stay in registers; kN = 0: a.numDeformers of them.
template <class L, int kN>
VORLANE_HOT void SumEveryDeformer(const BlendKernelArgs& a, const double* const* rows, typename L::V* q) {
    using V = typename L::V;
    const std::int32_t n = kN > 0 ? kN : a.numDeformers;
    V weights[kMaxDenseDeformers];
    if (a.firstOfContiguousColumns >= 0) {  // a row's weights side by side: whole vectors of them, transposed
        const std::size_t first = static_cast<std::size_t>(a.firstOfContiguousColumns);
        std::int32_t k = 0;
        for (; k + L::kLanes <= n; k += L::kLanes) L::LoadColumns(rows, first + static_cast<std::size_t>(k), weights + k);
        for (; k < n; ++k) weights[k] = L::Gather(rows, first + static_cast<std::size_t>(k));
    } else {
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t column = a.columnOf[k];
            weights[k] = column < 0 ? L::Zero() : L::Gather(rows, static_cast<std::size_t>(column));
        }
    }
    for (std::int32_t k = 0; k < n; ++k) weights[k] = L::KeepWhere(L::IsFinite(weights[k]), weights[k]);  // a non-finite weight counts as 0
    // The pivot search: the first deformer of largest weight, from deformer 0.
    V best = weights[0], largest = L::Zero();
    for (std::int32_t k = 1; k < n; ++k) {
        const V above = L::Greater(weights[k], best);
        best = L::Select(above, weights[k], best);
        largest = L::Select(above, L::Set1(static_cast<double>(k)), largest);
    }
    const typename L::SignRows signs = L::PivotSignRows(a.negateBits, n, largest);
    for (int c = 0; c < 8; ++c) q[c] = L::Zero();
    for (std::int32_t k = 0; k < n; ++k) {
        const double* m = a.motions + 8 * static_cast<std::size_t>(k);
        const V w = L::NegateBySignRow(signs, k, L::RoundWeights(weights[k]));
        for (int c = 0; c < 8; ++c) q[c] = L::Add(L::Mul(w, L::Set1(m[c])), q[c]);
    }
}

// Mesh matrices broadcast to all lanes once per evaluation.
template <class L>
struct MeshLanes {
    typename L::V s[12], g[12];
    explicit MeshLanes(const BlendKernelArgs& a) {
        for (int i = 0; i < 12; ++i) {
            s[i] = L::Set1(a.meshStatic[i]);
            g[i] = L::Set1(a.meshInverse[i]);
        }
    }
};

// (x, y, z, 1) · M for the 3×4 part m (rows 0 to 3, columns 0 to 2), as CVector3::MulByMatrix4.
template <class L>
VORLANE_HOT void RowTimesMatrix(typename L::V& x, typename L::V& y, typename L::V& z, const typename L::V* m) {
    using V = typename L::V;
    const V nx = L::Add(L::Add(L::Add(L::Mul(x, m[0]), L::Mul(y, m[3])), L::Mul(z, m[6])), m[9]);
    const V ny = L::Add(L::Add(L::Add(L::Mul(x, m[1]), L::Mul(y, m[4])), L::Mul(z, m[7])), m[10]);
    const V nz = L::Add(L::Add(L::Add(L::Mul(x, m[2]), L::Mul(y, m[5])), L::Mul(z, m[8])), m[11]);
    x = nx;
    y = ny;
    z = nz;
}

// L::kLanes sums at once, one per lane (q[c]: component c of each point's sum): the upper
// 3 × 4 part of DualQuaternion::ToMatrix4, or of the identity where the sum's real part has
// zero or non-finite length.
template <class L>
VORLANE_HOT void BlendMatrices(const typename L::V* q, typename L::V* b) {
    using V = typename L::V;
    const V w = q[0], x = q[1], y = q[2], z = q[3], dw = q[4], dx = q[5], dy = q[6], dz = q[7];
    const V ww = L::Mul(w, w), xx = L::Mul(x, x), yy = L::Mul(y, y), zz = L::Mul(z, z);
    const V len = L::Add(L::Add(L::Add(ww, xx), yy), zz);  // CQuaternion::GetLengthSquared
    const V usable = L::And(L::IsFinite(len), L::NotZero(len));
    const V two = L::Set1(2.0);
    const V tw = L::Mul(two, w), tx = L::Mul(two, x), ty = L::Mul(two, y), tz = L::Mul(two, z);
    const V tdw = L::Mul(two, dw);
    const V one = L::Set1(1.0), zero = L::Zero();
    b[0] = L::Sub(L::Sub(L::Add(ww, xx), yy), zz);
    b[1] = L::Add(L::Mul(tw, z), L::Mul(tx, y));
    b[2] = L::Sub(L::Mul(tx, z), L::Mul(tw, y));
    b[3] = L::Sub(L::Mul(tx, y), L::Mul(tw, z));
    b[4] = L::Sub(L::Add(L::Sub(ww, xx), yy), zz);
    b[5] = L::Add(L::Mul(tw, x), L::Mul(ty, z));
    b[6] = L::Add(L::Mul(tw, y), L::Mul(tx, z));
    b[7] = L::Sub(L::Mul(ty, z), L::Mul(tw, x));
    b[8] = L::Add(L::Sub(L::Sub(ww, xx), yy), zz);
    b[9] = L::Sub(L::Add(L::Sub(L::Mul(tw, dx), L::Mul(tdw, x)), L::Mul(ty, dz)), L::Mul(tz, dy));
    b[10] = L::Sub(L::Add(L::Sub(L::Mul(tw, dy), L::Mul(tdw, y)), L::Mul(tz, dx)), L::Mul(tx, dz));
    b[11] = L::Sub(L::Add(L::Sub(L::Mul(tw, dz), L::Mul(tdw, z)), L::Mul(tx, dy)), L::Mul(ty, dx));
    for (int i = 0; i < 12; ++i) b[i] = L::Div(b[i], len);
    if (__builtin_expect(L::MaskBits(usable) != (1 << L::kLanes) - 1, 0)) {  // a zero-length sum is rare
        for (int i = 0; i < 12; ++i) {
            const bool diagonal = i == 0 || i == 4 || i == 8;
            b[i] = L::Select(usable, b[i], diagonal ? one : zero);
        }
    }
}

// L::kLanes points at once: the three products, and the source position where the result is
// not finite. Returns how many kept it.
template <class L>
VORLANE_HOT std::size_t MovePoints(const MeshLanes<L>& mesh, const typename L::V* b, const double* source, double* target) {
    using V = typename L::V;
    V px, py, pz;
    L::LoadPoints(source, px, py, pz);
    V rx = px, ry = py, rz = pz;
    RowTimesMatrix<L>(rx, ry, rz, mesh.s);
    RowTimesMatrix<L>(rx, ry, rz, b);
    RowTimesMatrix<L>(rx, ry, rz, mesh.g);
    const V finite = L::And(L::And(L::IsFinite(rx), L::IsFinite(ry)), L::IsFinite(rz));
    const int moved = L::MaskBits(finite);
    if (__builtin_expect(moved == (1 << L::kLanes) - 1, 1)) {
        L::StorePoints(target, rx, ry, rz);
        return 0;
    }
    L::StorePoints(target, L::Select(finite, rx, px), L::Select(finite, ry, py), L::Select(finite, rz, pz));
    // Set bits of a 4-bit mask from a table in one word: no library call where POPCNT is absent.
    return static_cast<std::size_t>(L::kLanes) - static_cast<std::size_t>((0x4332322132212110ull >> (4 * moved)) & 0xF);
}

// One lane of plain doubles, for the points left over after the last full group.
struct ScalarLanes : simd::ScalarLanes {
    static V Greater(V a, V b) { return a > b ? 1.0 : 0.0; }
    static V NegateLanes(int negate, V v) { return negate != 0 ? -v : v; }
    using SignRows = std::uint64_t;
    static SignRows PivotSignRows(const std::uint32_t* negateBits, std::int32_t, V pivots) {
        return InterleavedSignRows<ScalarLanes>(negateBits, pivots);
    }
    static V NegateBySignRow(SignRows signs, std::int32_t k, V w) { return NegateByInterleavedRow<ScalarLanes>(signs, k, w); }
    static V RoundWeights(V percent) { return static_cast<double>(RoundedWeight(percent)); }
};

template <class Isa, int kN>
std::size_t RunBlendKernelFor(const BlendKernelArgs& args) {
    const BlendKernelArgs a = args;  // a local copy: stores through the scratch pointers cannot change it
    constexpr int kLanes = Isa::kLanes;
    static const double kNoWeights[1] = {0.0};  // read at column 0 when there is no stride
    alignas(64) double sums[kLanes][8];
    TermList lists[kLanes];
    for (int j = 0; j < kLanes; ++j) {
        const std::size_t offset = static_cast<std::size_t>(j) * (static_cast<std::size_t>(a.numDeformers) + kListPad);
        lists[j] = TermList{a.listDeformer + offset, a.listWeight + offset};
    }
    const MeshLanes<Isa> mesh(a);
    const MeshLanes<ScalarLanes> meshScalar(a);
    const auto rowOf = [&](std::size_t point) { return a.stride != 0 ? a.weights + point * a.stride : kNoWeights; };
    std::size_t kept = 0;
    std::size_t i = 0;
    typename Isa::V matrices[12];
    const double* rows[kLanes];
    // A block of groups at a time, stage by stage (every group's sums, then every group's
    // matrices and points): short loop bodies whose iterations overlap in the processor, where
    // one long body per group would wait out each group's chain of dependent operations.
    constexpr std::size_t kBlockGroups = 16;
    typename Isa::V blockSums[kBlockGroups][8];
    while (i + kLanes <= a.count) {
        const std::size_t groups = std::min(kBlockGroups, (a.count - i) / kLanes);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::size_t first = i + g * kLanes;
            for (int j = 0; j < kLanes; ++j) rows[j] = rowOf(first + static_cast<std::size_t>(j));
            if (a.everyDeformer) {
                SumEveryDeformer<Isa, kN>(a, rows, blockSums[g]);
            } else {
                SumGroup<Isa, kLanes>(a, rows, lists, sums);
                Isa::LoadSums(sums, blockSums[g]);
            }
        }
        for (std::size_t g = 0; g < groups; ++g) {
            BlendMatrices<Isa>(blockSums[g], matrices);
            kept += MovePoints<Isa>(mesh, matrices, a.source + 3 * i, a.target + 3 * i);
            i += kLanes;
        }
    }
    for (; i < a.count; ++i) {
        rows[0] = rowOf(i);
        double one[8], matrix[12];
        if (a.everyDeformer) {
            SumEveryDeformer<ScalarLanes, kN>(a, rows, one);
        } else {
            SumGroup<Isa, 1>(a, rows, lists, sums);
            ScalarLanes::LoadSums(sums, one);
        }
        BlendMatrices<ScalarLanes>(one, matrix);
        kept += MovePoints<ScalarLanes>(meshScalar, matrix, a.source + 3 * i, a.target + 3 * i);
    }
    return kept;
}

// The loop for this evaluation's deformer count: few deformers get a loop of their own.
template <class Isa>
std::size_t RunBlendKernel(const BlendKernelArgs& a) {
    if (!a.everyDeformer) return RunBlendKernelFor<Isa, 0>(a);
    switch (a.numDeformers) {
        case 1: return RunBlendKernelFor<Isa, 1>(a);
        case 2: return RunBlendKernelFor<Isa, 2>(a);
        case 3: return RunBlendKernelFor<Isa, 3>(a);
        case 4: return RunBlendKernelFor<Isa, 4>(a);
        case 5: return RunBlendKernelFor<Isa, 5>(a);
        case 6: return RunBlendKernelFor<Isa, 6>(a);
        case 7: return RunBlendKernelFor<Isa, 7>(a);
        case 8: return RunBlendKernelFor<Isa, 8>(a);
        default: return RunBlendKernelFor<Isa, 0>(a);
    }
}

}  // namespace
}  // namespace vorlane
