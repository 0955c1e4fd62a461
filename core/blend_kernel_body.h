// The blend's point loop, written once over an instruction set's lane operations (Isa) and
// included by one file per instruction set. Everything here has internal linkage, so that no
// code built for wider instructions can stand in for the baseline's.
//
// Every lane computes exactly what the straightforward blend computes, operation for
// operation and in the same order: vectors hold either the eight components of one point's
// sum (each component still summed over k = 0, 1, ... in order) or the same quantity for
// several points. Nothing is fused or reassociated (these files build with -ffp-contract=off).
//
// Zero weights are skipped, which changes no bit: the sum starts at +0 and x + (−0) = +0, so a
// component is never −0, and adding the ±0 that a zero weight times a finite value gives leaves
// any other value unchanged. Deformers with a non-finite value (0 · ∞ is NaN) are never skipped.
// For the same reason a point's list of terms can be padded with zero terms, so that the sums
// of a group of points run side by side, each still in its own order.
#pragma once
#include <emmintrin.h>  // SSE2 is in every build

#include <cstddef>
#include <cstdint>

#include "core/blend_kernel.h"
#include "core/weight_rounding.h"

// The per-point helpers must melt into the point loop: a call per point costs more than they do.
#define VORLANE_HOT inline __attribute__((always_inline))

namespace vorlane {
namespace {

inline bool FiniteWeight(double v) { return __builtin_isfinite(v); }

// The terms of a group of points, in summation order, interleaved: entry t of lane j is at
// t · lanes + j. For each, the deformer and its weight: percent, until ListTerms turns it into
// the weight the deformer is added with.
struct TermList {
    std::int32_t* deformer;
    double* weight;
    int lane, lanes;

    VORLANE_HOT std::size_t At(std::int32_t t) const {
        return static_cast<std::size_t>(t) * static_cast<std::size_t>(lanes) + static_cast<std::size_t>(lane);
    }
    VORLANE_HOT void Set(std::int32_t t, std::int32_t k, double w) const {
        deformer[At(t)] = k;
        weight[At(t)] = w;
    }
};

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

// Deformer order: the pivot, and the deformers to add (non-zero weight, or a value that even
// a zero weight changes) with their weights. Returns how many.
inline std::int32_t ListByDeformers(const BlendKernelArgs& a, const double* row, const TermList& list,
                                    std::int32_t* pivot) {
    std::int32_t best = 0, m = 0;
    double bestWeight = 0.0;
    for (std::int32_t k = 0; k < a.numDeformers; ++k) {
        const double w = DeformerWeight(a, row, k);
        if (k == 0 || w > bestWeight) {
            bestWeight = w;
            best = k;
        }
        list.Set(m, k, w);
        m += (w != 0.0 || a.alwaysAdded[k]) ? 1 : 0;  // overwritten unless kept: no branch
    }
    *pivot = best;
    return m;
}

// Puts the first m entries in deformer order (they name distinct deformers).
inline void SortByDeformer(const BlendKernelArgs& a, const TermList& list, std::int32_t m) {
    for (std::int32_t t = 0; t < m; ++t) {
        const std::int32_t k = list.deformer[list.At(t)];
        a.weightByDeformer[k] = list.weight[list.At(t)];
        a.deformerBits[k >> 6] |= std::uint64_t{1} << (k & 63);
    }
    std::int32_t t = 0;
    const std::int32_t words = (a.numDeformers + 63) / 64;
    for (std::int32_t word = 0; word < words && t < m; ++word) {
        std::uint64_t bits = a.deformerBits[word];
        a.deformerBits[word] = 0;  // every set bit is this list's: the words end all 0 again
        for (; bits != 0; bits &= bits - 1) {
            const std::int32_t k = word * 64 + __builtin_ctzll(bits);
            list.Set(t++, k, a.weightByDeformer[k]);
        }
    }
}

// Column order, several columns per instruction: marks in words the columns whose weight
// counts (finite, non-zero, read by a deformer); returns whether any does. Without a column
// mask every column is read by a deformer.
template <class Isa, bool kMasked>
VORLANE_HOT bool MarkColumns(const BlendKernelArgs& a, const double* row, std::uint64_t* words) {
    constexpr std::size_t kLanes = Isa::kLanes;
    std::uint64_t bits = 0, any = 0;
    std::size_t word = 0;
    std::size_t c = 0;
    for (; c + kLanes <= a.stride; c += kLanes) {
        int counting = Isa::CountingBits(row + c);
        if (kMasked) counting &= Isa::MaskBits(Isa::LoadMask(a.columnMask + c));
        bits |= static_cast<std::uint64_t>(counting) << (c % 64);
        if ((c + kLanes) % 64 == 0) {  // kLanes divides 64: a group never straddles two words
            words[word++] = bits;
            any |= bits;
            bits = 0;
        }
    }
    for (; c < a.stride; ++c) {  // fewer than kLanes columns, all in the current word
        const double v = row[c];
        const bool counts = (!kMasked || a.columnMask[c] != 0) && FiniteWeight(v) && v != 0.0;
        bits |= static_cast<std::uint64_t>(counts ? 1 : 0) << (c % 64);
    }
    if (a.stride % 64 != 0) {
        words[word] = bits;
        any |= bits;
    }
    return any != 0;
}

// The marked columns as a list, in column order.
VORLANE_HOT std::int32_t ListMarkedColumns(const BlendKernelArgs& a, const double* row, const std::uint64_t* marks,
                                           const TermList& list) {
    std::int32_t m = 0;
    const std::size_t words = (a.stride + 63) / 64;
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            const std::size_t column = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            list.Set(m++, a.deformerOfColumn[column], row[column]);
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

// The first listed deformer of largest weight: the pivot when that weight is positive, since
// every unlisted weight is 0. Selected by masks, not branches: the comparisons are as random
// as the weights.
VORLANE_HOT std::int32_t ListPivot(const BlendKernelArgs& a, const double* row, const TermList& list, std::int32_t m) {
    double best = list.weight[list.At(0)];
    std::int32_t pivot = list.deformer[list.At(0)];
    for (std::int32_t t = 1; t < m; ++t) {
        const double w = list.weight[list.At(t)];
        const std::int32_t take = -static_cast<std::int32_t>(w > best);
        pivot = (list.deformer[list.At(t)] & take) | (pivot & ~take);
        best = _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(w), _mm_set_sd(best)));  // w > best ? w : best
    }
    return best > 0.0 ? pivot : PivotByDeformers(a, row);  // no positive weight: zeros and negatives compete
}

// Each listed weight rounded, and negated where the deformer's real part points away from the pivot's.
VORLANE_HOT void WeighTerms(const BlendKernelArgs& a, std::int32_t pivot, const TermList& list, std::int32_t m) {
    static const double kSign[2] = {1.0, -1.0};  // −w as a product: no branch on the sign
    const std::uint8_t* negate = a.negate ? NegateRow(a, pivot) : nullptr;
    const double* pivotReal = a.motions + 8 * static_cast<std::size_t>(pivot);
    for (std::int32_t t = 0; t < m; ++t) {
        const std::int32_t k = list.deformer[list.At(t)];
        const bool flip = negate ? negate[k] != 0 : DotRealSingle(a.motions + 8 * static_cast<std::size_t>(k), pivotReal) < 0.0f;
        double& w = list.weight[list.At(t)];
        w = static_cast<double>(RoundedWeight(w)) * kSign[flip ? 1 : 0];
    }
}

// The terms of a group of points, in deformer order and weighed, and how many each point has.
// Stage by stage (every lane's columns, then every lane's list, pivot, weights), so that the
// lanes' chains of dependent loads overlap instead of running one after another.
template <class Isa, int kGroup>
VORLANE_HOT void ListGroupTerms(const BlendKernelArgs& a, const double* const* rows, const TermList* lists,
                                std::int32_t* counts) {
    std::int32_t pivots[kGroup];
    for (int j = 0; j < kGroup; ++j) counts[j] = pivots[j] = 0;
    if (a.numDeformers == 0) return;
    if (a.scanColumns) {
        const std::size_t words = (a.stride + 63) / 64;
        bool marked[kGroup];
        for (int j = 0; j < kGroup; ++j) {
            std::uint64_t* marks = a.columnBits + static_cast<std::size_t>(j) * words;
            marked[j] = a.columnMask ? MarkColumns<Isa, true>(a, rows[j], marks) : MarkColumns<Isa, false>(a, rows[j], marks);
        }
        for (int j = 0; j < kGroup; ++j)
            if (marked[j]) counts[j] = ListMarkedColumns(a, rows[j], a.columnBits + static_cast<std::size_t>(j) * words, lists[j]);
        if (!a.columnsAscending)
            for (int j = 0; j < kGroup; ++j) SortByDeformer(a, lists[j], counts[j]);
        for (int j = 0; j < kGroup; ++j)
            if (counts[j] != 0) pivots[j] = ListPivot(a, rows[j], lists[j], counts[j]);
    } else {
        for (int j = 0; j < kGroup; ++j) counts[j] = ListByDeformers(a, rows[j], lists[j], &pivots[j]);
    }
    for (int j = 0; j < kGroup; ++j) WeighTerms(a, pivots[j], lists[j], counts[j]);
}

// Lists shorter than the longest of the group get zero terms on the all-zero motion a.motions[n].
template <int kGroup>
VORLANE_HOT std::int32_t PadTerms(const BlendKernelArgs& a, const TermList* lists, const std::int32_t* counts) {
    std::int32_t longest = 0;
    for (int j = 0; j < kGroup; ++j) longest = counts[j] > longest ? counts[j] : longest;
    for (int j = 0; j < kGroup; ++j)
        for (std::int32_t t = counts[j]; t < longest; ++t) lists[j].Set(t, a.numDeformers, 0.0);
    return longest;
}

// The sums of a group of Isa::kLanes points, side by side: term t of every lane, then term t + 1.
template <class Isa>
VORLANE_HOT void SumTerms(const BlendKernelArgs& a, const TermList* lists, const std::int32_t* counts, double (*sums)[8]) {
    constexpr int kLanes = Isa::kLanes;
    const std::int32_t longest = PadTerms<kLanes>(a, lists, counts);
    typename Isa::Sum acc[kLanes];
    for (int j = 0; j < kLanes; ++j) acc[j] = Isa::SumZero();
    for (std::int32_t t = 0; t < longest; ++t) {
        for (int j = 0; j < kLanes; ++j) {
            const std::size_t at = lists[j].At(t);
            Isa::SumAdd(acc[j], lists[j].weight[at], a.motions + 8 * static_cast<std::size_t>(lists[j].deformer[at]));
        }
    }
    for (int j = 0; j < kLanes; ++j) Isa::SumStore(acc[j], sums[j]);
}

// The sum of one point, for the points after the last full group.
template <class Isa>
VORLANE_HOT void SumTermsOfOne(const BlendKernelArgs& a, const TermList& list, std::int32_t count, double* sum) {
    typename Isa::Sum acc = Isa::SumZero();
    for (std::int32_t t = 0; t < count; ++t) {
        const std::size_t at = list.At(t);
        Isa::SumAdd(acc, list.weight[at], a.motions + 8 * static_cast<std::size_t>(list.deformer[at]));
    }
    Isa::SumStore(acc, sum);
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

// L::kLanes sums at once, one per lane: the upper 3 × 4 part of DualQuaternion::ToMatrix4,
// or of the identity where the sum's real part has zero or non-finite length.
template <class L>
VORLANE_HOT void BlendMatrices(const double (*sums)[8], typename L::V* b) {
    using V = typename L::V;
    V q[8];
    L::LoadSums(sums, q);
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
    for (int i = 0; i < 12; ++i) {
        const bool diagonal = i == 0 || i == 4 || i == 8;
        b[i] = L::Select(usable, L::Div(b[i], len), diagonal ? one : zero);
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
    L::StorePoints(target, L::Select(finite, rx, px), L::Select(finite, ry, py), L::Select(finite, rz, pz));
    // Set bits of a 4-bit mask from a table in one word: no library call where POPCNT is absent.
    const int moved = static_cast<int>((0x4332322132212110ull >> (4 * L::MaskBits(finite))) & 0xF);
    return static_cast<std::size_t>(L::kLanes - moved);
}

// One lane of plain doubles, for the points left over after the last full group.
struct ScalarLanes {
    using V = double;
    static constexpr int kLanes = 1;
    static V Set1(double v) { return v; }
    static V Zero() { return 0.0; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
    static V Div(V a, V b) { return a / b; }
    // Masks are 1.0 (true) and 0.0 (false).
    static V IsFinite(V v) { return __builtin_isfinite(v) ? 1.0 : 0.0; }
    static V NotZero(V v) { return v != 0.0 ? 1.0 : 0.0; }
    static V And(V a, V b) { return (a != 0.0 && b != 0.0) ? 1.0 : 0.0; }
    static V Select(V mask, V a, V b) { return mask != 0.0 ? a : b; }
    static int MaskBits(V mask) { return mask != 0.0 ? 1 : 0; }
    static void LoadSums(const double (*sums)[8], V* q) {
        for (int c = 0; c < 8; ++c) q[c] = sums[0][c];
    }
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        x = p[0];
        y = p[1];
        z = p[2];
    }
    static void StorePoints(double* p, V x, V y, V z) {
        p[0] = x;
        p[1] = y;
        p[2] = z;
    }
};

template <class Isa>
std::size_t RunBlendKernel(const BlendKernelArgs& args) {
    const BlendKernelArgs a = args;  // a local copy: stores through the scratch pointers cannot change it
    constexpr int kLanes = Isa::kLanes;
    static const double kNoWeights[1] = {0.0};  // read at column 0 when there is no stride
    alignas(64) double sums[kLanes][8];
    TermList lists[kLanes];
    for (int j = 0; j < kLanes; ++j) lists[j] = TermList{a.listDeformer, a.listWeight, j, kLanes};
    std::int32_t counts[kLanes];
    const MeshLanes<Isa> mesh(a);
    const MeshLanes<ScalarLanes> meshScalar(a);
    const auto rowOf = [&](std::size_t point) { return a.stride != 0 ? a.weights + point * a.stride : kNoWeights; };
    std::size_t kept = 0;
    std::size_t i = 0;
    // A group's matrices are moved points one group later: their divisions, the slowest part,
    // then run while the next group's terms are being gathered.
    typename Isa::V matrices[2][12];
    const double* rows[kLanes];
    for (; i + kLanes <= a.count; i += kLanes) {
        for (int j = 0; j < kLanes; ++j) rows[j] = rowOf(i + static_cast<std::size_t>(j));
        ListGroupTerms<Isa, kLanes>(a, rows, lists, counts);
        SumTerms<Isa>(a, lists, counts, sums);
        typename Isa::V* current = matrices[(i / kLanes) % 2];
        BlendMatrices<Isa>(sums, current);
        if (i != 0) {
            const std::size_t previous = i - kLanes;
            kept += MovePoints<Isa>(mesh, matrices[(previous / kLanes) % 2], a.source + 3 * previous, a.target + 3 * previous);
        }
    }
    if (i != 0) {
        const std::size_t previous = i - kLanes;
        kept += MovePoints<Isa>(mesh, matrices[(previous / kLanes) % 2], a.source + 3 * previous, a.target + 3 * previous);
    }
    const TermList single{a.listDeformer, a.listWeight, 0, 1};
    for (; i < a.count; ++i) {
        rows[0] = rowOf(i);
        ListGroupTerms<Isa, 1>(a, rows, &single, counts);
        SumTermsOfOne<Isa>(a, single, counts[0], sums[0]);
        double matrix[12];
        BlendMatrices<ScalarLanes>(sums, matrix);
        kept += MovePoints<ScalarLanes>(meshScalar, matrix, a.source + 3 * i, a.target + 3 * i);
    }
    return kept;
}

}  // namespace
}  // namespace vorlane
