// The per-point loop of the blend, built once per instruction set. Plain data only: the files
// built for wider instructions must share no inline code with the rest of the library.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorlane {

// Up to this many deformers the point loop visits every deformer, several points at once; past
// it, only the deformers that weigh on a point, one point at a time.
// Up to this many deformers every point visits them all; past it, only those of non-zero weight
// (measured: the dense loop wins at 4 deformers, the column scan at 16). At most 8: the AVX2
// kernel picks sign rows from one 8-entry register.
constexpr std::int32_t kMaxDenseDeformers = 8;
// Entries past its terms in each point's scratch list of terms.
constexpr std::size_t kListPadding = 4;

// Everything the point loop reads, prepared once per evaluation by BlendPositions.
struct BlendKernelArgs {
    std::int32_t numDeformers = 0;
    bool everyDeformer = false;  // 1 <= numDeformers <= kMaxDenseDeformers
    const double* motions = nullptr;        // numDeformers × 8: real w x y z, then dual w x y z
    // Row p, entry k: DotReal(dq[k], real part of dq[p]) < 0. A row is filled when deformer p
    // first becomes a pivot; no table (nullptr) means every sign is computed where it is used.
    std::uint8_t* negate = nullptr;
    std::uint8_t* negateRowReady = nullptr;  // numDeformers, all 0 at the start
    // everyDeformer: the sign table as bits, bit k of entry p for row p, entry k above.
    const std::uint32_t* negateBits = nullptr;

    const double* weights = nullptr;        // point after point, stride values each
    std::size_t stride = 0;                 // 0: no weight is read
    const std::int32_t* columnOf = nullptr;  // numDeformers: weight column, -1 for none
    // everyDeformer: the column of deformer 0 when deformer k reads the column after deformer
    // k − 1's for every k (whole rows of weights are then read at once), else -1.
    std::int32_t firstOfContiguousColumns = -1;
    const std::uint8_t* alwaysAdded = nullptr;  // numDeformers: non-finite value, added even at weight 0
    // Column scan: every column is read by at most one deformer and no deformer's value is
    // non-finite, so a point's weights can be read in column order and mapped back to deformers.
    bool scanColumns = false;
    bool columnsAscending = false;             // column order is deformer order
    const std::int32_t* deformerOfColumn = nullptr;  // stride: the deformer of column c, or -1
    const std::uint64_t* columnMask = nullptr;      // stride: all ones where a deformer reads c, else 0;
                                                    // nullptr when every column is read
    std::uint64_t* columnBits = nullptr;            // 4 · (stride + 63) / 64 words: the marked
                                                    // columns of each point of a group

    // Per-point scratch. listDeformer, listWeight: the terms of a group of up to 4 points,
    // 4 · (numDeformers + kListPadding) entries; weightByDeformer: numDeformers; deformerBits:
    // (numDeformers + 63) / 64 words, all 0 at the start and again at the end.
    std::int32_t* listDeformer = nullptr;
    double* listWeight = nullptr;
    double* weightByDeformer = nullptr;
    std::uint64_t* deformerBits = nullptr;

    double meshStatic[12] = {};   // S_mesh, rows 0 to 3, columns 0 to 2
    double meshInverse[12] = {};  // G_mesh⁻¹, likewise

    const double* source = nullptr;  // count points, x y z each; may equal target
    double* target = nullptr;
    std::size_t count = 0;
};

// Both return the number of points that kept their source position (non-finite result).
std::size_t BlendKernelBaseline(const BlendKernelArgs& args);  // SSE2: any x86-64
std::size_t BlendKernelAvx2(const BlendKernelArgs& args);      // only where the CPU has AVX2

}  // namespace vorlane
