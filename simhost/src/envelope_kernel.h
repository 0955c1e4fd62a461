// The envelope's per-point loop, built once per instruction set. Plain data only: the file built
// for wider instructions must share no inline code with the rest of the host library.
#pragma once
#include <cstddef>
#include <cstdint>

namespace simhost {
namespace detail {

// Per weight column k (and one more), 16 doubles: the folded 3 × 4 skinning matrix row by row
// (rows 0 to 3, columns 0 to 2), then 1.0, then 0, 0, 0; the 1.0 sums the point's weights
// alongside. Column `columns` is the identity blend.
constexpr std::size_t kEnvelopeMatrixSize = 16;

// Up to this many columns the point loop takes every column, several points at once; past it,
// only the columns that weigh on a point, one point at a time (the plug-in's blend switches likewise, at 8).
constexpr std::size_t kEnvelopeMaxDenseColumns = 16;

// Points in the widest group of the point loop.
constexpr std::size_t kEnvelopeMaxGroupPoints = 8;

struct EnvelopeKernelArgs {
    const double* matrices = nullptr;  // (columns + 1) · kEnvelopeMatrixSize
    const double* weights = nullptr;   // rows · columns, point after point
    std::size_t columns = 0;
    std::size_t rows = 0;  // points with weights; later points get the identity blend
    bool everyColumn = false;  // columns <= kEnvelopeMaxDenseColumns and every matrix finite
    std::uint64_t* columnBits = nullptr;  // scratch: kEnvelopeMaxGroupPoints · (columns + 63) / 64 words
    const double* source = nullptr;  // count points, x y z each
    double* target = nullptr;
    std::size_t count = 0;
};

void EnvelopeKernelBaseline(const EnvelopeKernelArgs& args);  // SSE2: any x86-64
void EnvelopeKernelAvx2(const EnvelopeKernelArgs& args);      // only where the CPU has AVX2
void EnvelopeKernelAvx512(const EnvelopeKernelArgs& args);    // only where the CPU has AVX-512F

}  // namespace detail
}  // namespace simhost
