// Reference blend: pivot search, sign-corrected weighted sum of all deformers, three products.
#include "blend_reference.h"

#include <cmath>
#include <cstdint>

using vorlane::BlendInputs;
using vorlane::BlendReport;
using vorlane::BlendStatus;
using vorlane::DualQuaternion;

namespace blendref {
namespace {

bool IsFinite(const XSI::MATH::CVector3& p) {
    return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
}

// The weight of deformer k at the point whose weights start at pointWeights; 0 when the
// deformer has no usable column or the stored value is not finite.
double WeightOf(const BlendInputs& in, const double* pointWeights, std::int32_t k) {
    // The index is tested before columns[k] is read, so deformers past the column table weigh 0.
    // With a stride of 0 or less, the column test below rejects every column, which is why
    // pointWeights may then be null.
    if (k >= in.numColumns) return 0.0;
    const std::int32_t column = in.columns[k];
    if (column < 0 || column >= in.stride) return 0.0;
    const double w = pointWeights[column];
    return std::isfinite(w) ? w : 0.0;
}

bool WeightsCover(const BlendInputs& in, std::size_t count) {
    if (in.stride <= 0 || count == 0) return true;  // no weight is ever read
    const std::size_t stride = static_cast<std::size_t>(in.stride);
    const std::size_t available = in.weights != nullptr ? in.numWeights : 0;
    // Dividing avoids the overflow that count * stride could hit. Ten weights at stride 3 cover 10
    // / 3 = 3 points, so a fourth is refused.
    return count <= available / stride;
}

}  // namespace

BlendReport ReferenceBlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count) {
    BlendReport report;
    // Decided before the loop, so a refused call leaves every position untouched.
    if (!WeightsCover(in, count)) {
        report.status = BlendStatus::WeightsTooShort;
        return report;
    }
    XSI::MATH::CMatrix4 meshCurrentInverse = in.meshCurrent;
    meshCurrentInverse.InvertInPlace();

    const std::int32_t n = in.numDeformers;
    const std::size_t stride = in.stride > 0 ? static_cast<std::size_t>(in.stride) : 0;
    DualQuaternion pivot;
    DualQuaternion accumulator;
    XSI::MATH::CVector3 p;
    for (std::size_t i = 0; i < count; ++i) {
        const double* pointWeights = stride != 0 ? in.weights + i * stride : nullptr;
        accumulator.SetZero();
        if (n > 0) {
            double pivotWeight = WeightOf(in, pointWeights, 0);
            pivot = in.dualQuats[0];
            for (std::int32_t k = 0; k < n; ++k) {
                const double w = WeightOf(in, pointWeights, k);
                // Strictly greater, so a tie keeps the lowest index: weights 40, 40, 20 leave
                // deformer 0 as pivot.
                if (w > pivotWeight) {
                    pivotWeight = w;
                    pivot = in.dualQuats[k];
                }
            }
            for (std::int32_t k = 0; k < n; ++k) {
                // Weights are percentages, so 50 becomes 0.5. The value is rounded to float both
                // before and after the double division, and dropping either rounding can change
                // the last bits of the result.
                float w = static_cast<float>(static_cast<float>(WeightOf(in, pointWeights, k)) / 100.0);
                // q and -q are the same rotation; flipping those opposite the pivot keeps them
                // from cancelling in the sum.
                if (in.dualQuats[k].DotReal(pivot.m_real) < 0.0f) w = -w;
                accumulator.AddScaled(w, in.dualQuats[k]);
            }
        }
        // The weights need not add up to 100, since a common scale drops out in ToMatrix4. With no
        // deformers or only zero weights the sum stays zero and the matrix is the identity.
        const XSI::MATH::CMatrix4 blend = accumulator.ToMatrix4();
        p.MulByMatrix4(positions[i], in.meshStatic);
        p.MulByMatrix4InPlace(blend);
        p.MulByMatrix4InPlace(meshCurrentInverse);
        if (IsFinite(p)) {
            positions[i] = p;
        } else {
            ++report.keptPoints;
        }
    }
    return report;
}

}  // namespace blendref
