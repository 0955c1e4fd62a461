// Dual quaternion skinning: the checks, the strategy's point loop, and the exact points.
#include "core/blend_positions.h"

#include "core/blend_kernel.h"
#include "core/blend_reference.h"
#include "core/blend_tables.h"
#include "simd/cpu_features.h"

namespace vorlane {
namespace {

// Falls back step by step: Best and Avx512 take the AVX-512 loops if the processor has them, then
// the AVX2 ones, then SSE2. Baseline goes straight to SSE2.
const BlendKernels& KernelsFor(BlendInstructionSet set) {
    const bool avx512 = (set == BlendInstructionSet::Best || set == BlendInstructionSet::Avx512) && simd::CpuHasAvx512();
    const bool avx2 = set != BlendInstructionSet::Baseline && simd::CpuHasAvx2();
    return avx512 ? kBlendKernelsAvx512 : (avx2 ? kBlendKernelsAvx2 : kBlendKernelsSse2);
}

// The point loops' way to blend one point straightforwardly: target holds its input position.
bool ExactPoint(const void* context, std::size_t point, double* target) {
    XSI::MATH::CVector3* position = reinterpret_cast<XSI::MATH::CVector3*>(target);
    return !static_cast<const ReferenceBlend*>(context)->Blend(point, *position, position);
}

}  // namespace

// The layout depends on the chosen loops' deformer limit as well as on the binding: 12 deformers
// are EveryDeformer under a limit of 16 but a list strategy under 8. A change of instructionSet
// that moves the limit therefore makes Matches fail, and BlendPositions binds again.
void BlendWorkspace::Bind(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride) {
    m_layout = BlendLayout(numDeformers, columns, numColumns, stride, KernelsFor(instructionSet).everyDeformerUpTo);
}

bool BlendInstructionSetAvailable(BlendInstructionSet set) {
    switch (set) {
        case BlendInstructionSet::Avx2: return simd::CpuHasAvx2();
        case BlendInstructionSet::Avx512: return simd::CpuHasAvx512();
        default: return true;
    }
}

bool WeightsCoverPoints(const BlendInputs& in, std::size_t count) {
    if (in.stride <= 0 || count == 0) return true;  // no weight is ever read
    const std::size_t available = in.weights != nullptr ? in.numWeights : 0;
    // Dividing avoids the overflow that count * stride could hit. With 10 weights and a stride of
    // 4, 10 / 4 = 2, so 2 points pass and 3 are refused; null weights count as 0.
    return count <= available / static_cast<std::size_t>(in.stride);
}

// Both failure returns come before any loop runs, so target is not written and the status tells
// why.
BlendReport BlendPositions(const BlendInputs& in, const XSI::MATH::CVector3* source, XSI::MATH::CVector3* target,
                           std::size_t count, BlendWorkspace* workspace) {
    BlendReport report;
    if (!WeightsCoverPoints(in, count)) {
        report.status = BlendStatus::WeightsTooShort;
        return report;
    }
    BlendWorkspace local;
    BlendWorkspace& ws = workspace != nullptr ? *workspace : local;
    const BlendKernels& kernels = KernelsFor(ws.instructionSet);
    // A caller's workspace keeps its layout between calls with equal inputs; the local one starts
    // empty and is bound on every call.
    if (!ws.layout().Matches(in.numDeformers, in.columns, in.numColumns, in.stride, kernels.everyDeformerUpTo)) {
        ws.Bind(in.numDeformers, in.columns, in.numColumns, in.stride);
    }
    const ReferenceBlend reference(in);
    if (!reference.MeshInvertible()) {
        report.status = BlendStatus::MeshNotInvertible;
        return report;
    }
    BlendTables tables(in, reference.MeshInverse(), ws.layout(), ws, source, target, count);
    BlendKernelArgs& args = tables.args();
    args.exactPoint = &ExactPoint;
    // The loops call back through this pointer, so reference must outlive them.
    args.exactContext = &reference;
    // Asks the tables, not the layout, since Straightforward is never a layout's strategy.
    switch (tables.strategy()) {
        case BlendStrategy::NoDeformers: report.keptPoints = kernels.noDeformers(args); break;
        case BlendStrategy::EveryDeformer: report.keptPoints = kernels.everyDeformer(args); break;
        case BlendStrategy::ColumnScan: report.keptPoints = kernels.columnScan(args); break;
        case BlendStrategy::DeformerList: report.keptPoints = kernels.deformerList(args); break;
        case BlendStrategy::Straightforward: report.keptPoints = reference.BlendAll(source, target, count); break;
    }
    return report;
}

BlendReport BlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count,
                           BlendWorkspace* workspace) {
    return BlendPositions(in, positions, positions, count, workspace);
}

}  // namespace vorlane
