// The envelope's point loop, written once over an instruction set's lane operations (Isa) and
// included by one file per instruction set; everything here has internal linkage.
//
// Per point: the weights that count (finite, non-zero) are found several columns at a time;
// their matrices are summed with the weights, the sum of weights riding along in the same
// vectors; the sum is scaled by 1 / Σw (the identity when Σw is 0), and the point is moved by
// it. The sums of a group of points run side by side, shorter lists padded with zero terms,
// which leave every sum as it was (a sum that starts at +0 never becomes −0).
#pragma once
#include <cstddef>
#include <cstdint>

#include "envelope_kernel.h"

#define SIMHOST_HOT inline __attribute__((always_inline))

namespace simhost {
namespace detail {
namespace {

// The columns whose weight counts (finite, non-zero), in column order, into list entries lane,
// lane + lanes, ...
template <class Isa>
SIMHOST_HOT std::int32_t ListWeights(const EnvelopeKernelArgs& a, const double* row, int lane, int lanes) {
    constexpr std::size_t kLanes = Isa::kLanes;
    std::uint64_t bits = 0;
    std::size_t word = 0, c = 0;
    for (; c + kLanes <= a.columns; c += kLanes) {
        bits |= static_cast<std::uint64_t>(Isa::CountingBits(row + c)) << (c % 64);
        if ((c + kLanes) % 64 == 0) {  // kLanes divides 64: a group never straddles two words
            a.columnBits[word++] = bits;
            bits = 0;
        }
    }
    for (; c < a.columns; ++c) {
        const double w = row[c];
        bits |= static_cast<std::uint64_t>(__builtin_isfinite(w) && w != 0.0 ? 1 : 0) << (c % 64);
    }
    if (a.columns % 64 != 0) a.columnBits[word] = bits;
    std::int32_t m = 0;
    const std::size_t words = (a.columns + 63) / 64;
    for (std::size_t wd = 0; wd < words; ++wd) {
        for (std::uint64_t b = a.columnBits[wd]; b != 0; b &= b - 1) {
            const std::size_t column = wd * 64 + static_cast<std::size_t>(__builtin_ctzll(b));
            const std::size_t at = static_cast<std::size_t>(m) * static_cast<std::size_t>(lanes) + static_cast<std::size_t>(lane);
            a.listColumn[at] = static_cast<std::int32_t>(column);
            a.listWeight[at] = row[column];
            ++m;
        }
    }
    return m;
}

// The weighted sums of a group of Isa::kLanes points, into sums[j][16].
template <class Isa>
SIMHOST_HOT void SumGroup(const EnvelopeKernelArgs& a, const std::int32_t* counts, double (*sums)[16]) {
    constexpr int kLanes = Isa::kLanes;
    std::int32_t longest = 0;
    for (int j = 0; j < kLanes; ++j) longest = counts[j] > longest ? counts[j] : longest;
    const std::int32_t zeroColumn = static_cast<std::int32_t>(a.columns + 1);
    for (int j = 0; j < kLanes; ++j)
        for (std::int32_t t = counts[j]; t < longest; ++t) {
            const std::size_t at = static_cast<std::size_t>(t) * kLanes + static_cast<std::size_t>(j);
            a.listColumn[at] = zeroColumn;
            a.listWeight[at] = 0.0;
        }
    typename Isa::Sum acc[kLanes];
    for (int j = 0; j < kLanes; ++j) acc[j] = Isa::SumZero();
    for (std::int32_t t = 0; t < longest; ++t) {
        const std::size_t at = static_cast<std::size_t>(t) * kLanes;
        for (int j = 0; j < kLanes; ++j)
            Isa::SumAdd(acc[j], a.listWeight[at + static_cast<std::size_t>(j)],
                        a.matrices + kEnvelopeMatrixSize * static_cast<std::size_t>(a.listColumn[at + static_cast<std::size_t>(j)]));
    }
    for (int j = 0; j < kLanes; ++j) Isa::SumStore(acc[j], sums[j]);
}

// L::kLanes points at once, one per lane: scale the sums by 1 / Σw (identity where Σw is 0)
// and move the points. sums[j][12] is point j's Σw.
template <class L>
SIMHOST_HOT void MoveGroup(const EnvelopeKernelArgs& a, const double (*sums)[16], const double* source, double* target) {
    using V = typename L::V;
    V m[16];
    L::LoadSums(sums, m);
    const V total = m[12];
    const V blended = L::NotZero(total);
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
struct ScalarLanes {
    using V = double;
    static constexpr int kLanes = 1;
    static V Set1(double v) { return v; }
    static V Add(V a, V b) { return a + b; }
    static V Mul(V a, V b) { return a * b; }
    static V Div(V a, V b) { return b != 0.0 ? a / b : 0.0; }  // unused where b is 0
    static V NotZero(V v) { return v != 0.0 ? 1.0 : 0.0; }
    static V Select(V mask, V a, V b) { return mask != 0.0 ? a : b; }
    static void LoadSums(const double (*sums)[16], V* m) {
        for (int c = 0; c < 16; ++c) m[c] = sums[0][c];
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
void RunEnvelopeKernel(const EnvelopeKernelArgs& args) {
    const EnvelopeKernelArgs a = args;  // a local copy: stores through the scratch pointers cannot change it
    constexpr int kLanes = Isa::kLanes;
    alignas(64) double sums[kLanes][16];
    std::int32_t counts[kLanes];
    const auto listOf = [&](std::size_t point, int lane, int lanes) {
        return point < a.rows ? ListWeights<Isa>(a, a.weights + point * a.columns, lane, lanes) : 0;
    };
    std::size_t i = 0;
    for (; i + kLanes <= a.count; i += kLanes) {
        for (int j = 0; j < kLanes; ++j) counts[j] = listOf(i + static_cast<std::size_t>(j), j, kLanes);
        SumGroup<Isa>(a, counts, sums);
        MoveGroup<Isa>(a, sums, a.source + 3 * i, a.target + 3 * i);
    }
    for (; i < a.count; ++i) {
        const std::int32_t m = listOf(i, 0, 1);
        typename Isa::Sum acc = Isa::SumZero();
        for (std::int32_t t = 0; t < m; ++t)
            Isa::SumAdd(acc, a.listWeight[t], a.matrices + kEnvelopeMatrixSize * static_cast<std::size_t>(a.listColumn[t]));
        Isa::SumStore(acc, sums[0]);
        MoveGroup<ScalarLanes>(a, sums, a.source + 3 * i, a.target + 3 * i);
    }
}

}  // namespace
}  // namespace detail
}  // namespace simhost
