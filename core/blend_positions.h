// The dual quaternion skinning blend over plain arrays.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/blend_workspace.h"
#include "core/dual_quaternion.h"
#include "host/sdk.h"

namespace vorlane {

struct BlendInputs {
    const DualQuaternion* dualQuats = nullptr; std::int32_t numDeformers = 0;   // dq[0..n-1]
    const std::int32_t* columns = nullptr;     std::int32_t numColumns = 0;     // weight column of deformer k (k < numColumns)
    std::int32_t stride = 0;                                                    // weight values per point
    const double* weights = nullptr;           std::size_t numWeights = 0;      // percent, point after point
    XSI::MATH::CMatrix4 meshStatic = IdentityMatrix();  XSI::MATH::CMatrix4 meshCurrent = IdentityMatrix();  // S_mesh, G_mesh
};

enum class BlendStatus { Ok, WeightsTooShort, MeshNotInvertible };

struct BlendReport {
    BlendStatus status = BlendStatus::Ok;
    std::size_t keptPoints = 0;  // points left at their input position because the result was not finite
};

// Whether the weights hold count · stride values (without forming the product).
bool WeightsCoverPoints(const BlendInputs& in, std::size_t count);

// Replaces positions[0..count-1] by their blended positions:
// p ← p · S_mesh · B · G_mesh⁻¹, with B the matrix of the weighted, pivot-sign-corrected sum of
// the deformers' dual quaternions (weights in percent, rounded to single precision).
//
// Inputs the blend cannot use are handled so that nothing is read outside an array and no
// non-finite coordinate is written:
// - numDeformers <= 0: B is the identity (p ↦ p · S_mesh · G_mesh⁻¹); dualQuats is not read.
// - A point whose summed real part has zero length (all weights 0, or weights that cancel):
//   B is the identity likewise.
// - Deformer k with k >= numColumns (or no columns at all), or a column outside
//   0 <= column < stride: weighs 0 at every point (it is still visited). stride <= 0 leaves no
//   usable column at all.
// - numWeights < count · stride: status WeightsTooShort, and no position is touched.
// - A G_mesh the host refuses to invert (a zero scale): status MeshNotInvertible, and no
//   position is touched, since no point could be brought back into the mesh's space.
// - A non-finite weight counts as 0, in the pivot search as in the sum.
// - A point whose result is not finite (non-finite transforms) keeps its input position and
//   is counted in keptPoints.
// Weight indices are computed in 64 bits: no overflow past 2³¹ weight values.
//
// Against the straightforward blend (blend_reference.h): every pivot, sign, rounded weight,
// kept point and status is the same, and so is the summed dual quaternion, bit for bit; each
// coordinate then differs by rounding alone, at most 1e-12 × the point's scale S (ReferenceBlend::
// Blend): the products with the mesh matrices and the rotation are fused into multiply-adds
// where the processor has them.
//
// A workspace kept by the caller spares the per-call allocation of the blend's tables, and its
// bound layout (BlendWorkspace::Bind) is used when the inputs' columns are the bound ones.
BlendReport BlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count,
                           BlendWorkspace* workspace = nullptr);
// The same blend reading source and writing target (which may be the same array): target gets
// exactly what blending a copy of source in place would give. A refused blend (WeightsTooShort)
// writes nothing, so a separate target keeps what it held.
BlendReport BlendPositions(const BlendInputs& in, const XSI::MATH::CVector3* source, XSI::MATH::CVector3* target,
                           std::size_t count, BlendWorkspace* workspace = nullptr);

}  // namespace vorlane
