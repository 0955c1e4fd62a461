// The blend's point loops, built once per instruction set. Plain data only: the files built for
// wider instructions must share no inline code with the rest of the library.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorlane {

// Entries past its terms in each point's scratch list of terms (whole vectors are read there).
constexpr std::size_t kListPadding = 8;
// Points in the widest group of any point loop.
constexpr std::size_t kMaxGroupPoints = 8;

// Blends one point the straightforward way into target (3 doubles): for the rare point whose
// result the fast arithmetic could not vouch for. Returns whether the point kept its position.
using ExactPointFn = bool (*)(const void* context, std::size_t point, double* target);

// Everything a point loop reads, prepared once per evaluation (blend_tables.h).
struct BlendKernelArgs {
    std::int32_t numDeformers = 0;
    const double* motions = nullptr;  // numDeformers × 8: real w x y z, then dual w x y z; all finite
    // EveryDeformer: the sign table as bits: bit k of entry p is DotReal(dq[k], real part of
    // dq[p]) < 0. kMaxDenseDeformers entries, those past numDeformers 0.
    const std::uint32_t* negateBits = nullptr;
    // Other strategies: the same table as bytes, row p filled when deformer p first becomes a
    // pivot; no table (nullptr) means every sign is computed where it is used.
    std::uint8_t* negate = nullptr;
    std::uint8_t* negateRowReady = nullptr;  // numDeformers, all 0 at the start

    const double* weights = nullptr;  // point after point, stride values each
    std::size_t stride = 0;           // 0: no weight is read
    const std::int32_t* columnOf = nullptr;  // numDeformers: weight column, -1 for none
    std::int32_t firstOfContiguousColumns = -1;  // see BlendLayout
    const std::int32_t* deformerOfColumn = nullptr;  // ColumnScan
    const std::uint64_t* columnMask = nullptr;       // ColumnScan; null when every column is read
    std::uint64_t* columnBits = nullptr;             // ColumnScan: kMaxGroupPoints · (stride + 63) / 64 words of scratch
    // ColumnScan and DeformerList: each point's terms, for groups of up to kMaxGroupPoints:
    // kMaxGroupPoints · (numDeformers + kListPadding) entries each.
    std::int32_t* listDeformer = nullptr;
    double* listWeight = nullptr;

    double meshStatic[12] = {};   // S_mesh, rows 0 to 3, columns 0 to 2
    double meshInverse[12] = {};  // G_mesh⁻¹, likewise
    // Points and blend translations up to this magnitude cannot overflow anywhere on the way,
    // in the fast arithmetic or the straightforward one; larger ones take the exact point.
    double magnitudeLimit = 0.0;

    const double* source = nullptr;  // count points, x y z each; may equal target
    double* target = nullptr;
    std::size_t count = 0;
    ExactPointFn exactPoint = nullptr;
    const void* exactContext = nullptr;
};

// One point loop per strategy (BlendStrategy); each returns how many points kept their position.
struct BlendKernels {
    std::int32_t everyDeformerUpTo;  // the most deformers everyDeformer takes
    std::size_t (*noDeformers)(const BlendKernelArgs&);
    std::size_t (*everyDeformer)(const BlendKernelArgs&);
    std::size_t (*columnScan)(const BlendKernelArgs&);
    std::size_t (*deformerList)(const BlendKernelArgs&);
};

extern const BlendKernels kBlendKernelsSse2;  // any x86-64
extern const BlendKernels kBlendKernelsAvx2;  // only where simd::CpuHasAvx2()
extern const BlendKernels kBlendKernelsAvx512;  // only where simd::CpuHasAvx512()

}  // namespace vorlane
