// Dual quaternion skinning: the checks and the choice of kernel; the point loop is blend_kernel_body.h.
#include "core/blend_positions.h"

#include "core/blend_kernel.h"
#include "core/blend_tables.h"
#include "simd/cpu_has_avx2.h"

namespace vorlane {
namespace {

bool WeightsCover(const BlendInputs& in, std::size_t count) {
    if (in.stride <= 0 || count == 0) return true;  // no weight is ever read
    const std::size_t stride = static_cast<std::size_t>(in.stride);
    const std::size_t available = in.weights != nullptr ? in.numWeights : 0;
    // count · stride <= available, without forming the product.
    return count <= available / stride;
}

std::size_t RunKernel(const BlendKernelArgs& args, BlendInstructionSet set) {
    if (set == BlendInstructionSet::Best && simd::CpuHasAvx2()) return BlendKernelAvx2(args);
    return BlendKernelBaseline(args);
}

}  // namespace

BlendReport BlendPositions(const BlendInputs& in, const XSI::MATH::CVector3* source, XSI::MATH::CVector3* target,
                           std::size_t count, BlendWorkspace* workspace) {
    BlendReport report;
    if (!WeightsCover(in, count)) {
        report.status = BlendStatus::WeightsTooShort;
        return report;
    }
    BlendWorkspace local;
    BlendWorkspace& ws = workspace != nullptr ? *workspace : local;
    const BlendTables tables(in, ws, source, target, count);
    report.keptPoints = RunKernel(tables.Args(), ws.instructionSet);
    return report;
}

BlendReport BlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count,
                           BlendWorkspace* workspace) {
    return BlendPositions(in, positions, positions, count, workspace);
}

}  // namespace vorlane
