// Reference blend: pivot search, sign-corrected weighted sum of all deformers, three products.
#include "core/blend_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vorlane {
namespace {

bool IsFinite(const XSI::MATH::CVector3& p) { return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ()); }

double Largest(const XSI::MATH::CVector3& p) { return std::max({std::fabs(p.GetX()), std::fabs(p.GetY()), std::fabs(p.GetZ())}); }

// The largest over the coordinates of v · m of the summed magnitudes of its terms: how large a
// rounding of that product may be.
double ProductSize(const XSI::MATH::CVector3& v, const XSI::MATH::CMatrix4& m) {
    // Magnitudes are summed so that cancelling terms still count: v = (1, -1, 0) against a column
    // (5, 5, 0) with translation 0 gives a product of 0 but a size of 10.
    const double a[3] = {std::fabs(v.GetX()), std::fabs(v.GetY()), std::fabs(v.GetZ())};
    double size = 0.0;
    for (int c = 0; c < 3; ++c)
        size = std::max(size, a[0] * std::fabs(m.GetValue(0, c)) + a[1] * std::fabs(m.GetValue(1, c)) +
                                  a[2] * std::fabs(m.GetValue(2, c)) + std::fabs(m.GetValue(3, c)));
    return size;
}

// The length of the translation of a deformer's own motion, as ToMatrix4 gives it.
double TranslationLength(const DualQuaternion& dq) {
    // The matrix acts on row vectors, so its translation is row 3. A zero real part makes
    // ToMatrix4 return the identity, and the length is then 0.
    const XSI::MATH::CMatrix4 m = dq.ToMatrix4();
    return std::sqrt(m.GetValue(3, 0) * m.GetValue(3, 0) + m.GetValue(3, 1) * m.GetValue(3, 1) + m.GetValue(3, 2) * m.GetValue(3, 2));
}

}  // namespace

ReferenceBlend::ReferenceBlend(const BlendInputs& in) : m_in(in), m_mesh_inverse(in.meshCurrent) {
    // The inversion works on the member's own copy, so the inputs keep their matrix. The flag has
    // to be checked before Blend, which multiplies by m_mesh_inverse without looking at it.
    m_mesh_invertible = m_mesh_inverse.InvertInPlace();
}

// 0 when the deformer has no usable column or the stored value is not finite.
double ReferenceBlend::WeightOf(const double* pointWeights, std::int32_t k) const {
    // These tests come before the read of columns[k], which may have fewer entries than there are
    // deformers.
    if (!m_in.columns || k >= m_in.numColumns) return 0.0;
    const std::int32_t column = m_in.columns[k];
    // With stride <= 0 no column passes this test, so the null row pointer Blend passes in that
    // case is never read.
    if (column < 0 || column >= m_in.stride) return 0.0;
    const double w = pointWeights[column];
    return std::isfinite(w) ? w : 0.0;
}

bool ReferenceBlend::Blend(std::size_t point, const XSI::MATH::CVector3& position, XSI::MATH::CVector3* out, double* scale) const {
    const std::int32_t n = m_in.numDeformers;
    // Rows lie one after the other: with stride 4, point 3 starts at weights[12]. Widening stride
    // first keeps the product out of 32-bit arithmetic.
    const double* pointWeights = m_in.stride > 0 ? m_in.weights + point * static_cast<std::size_t>(m_in.stride) : nullptr;
    DualQuaternion accumulator;
    double termSize = 0.0;  // Σ |w_k| · (1 + ‖t_k‖), for the scale
    if (n > 0) {
        double pivotWeight = WeightOf(pointWeights, 0);
        DualQuaternion pivot = m_in.dualQuats[0];
        for (std::int32_t k = 0; k < n; ++k) {
            const double w = WeightOf(pointWeights, k);
            // The comparison is strict, so the lowest index wins a tie: weights 40, 40, 20 choose
            // deformer 0. Starting from deformer 0's weight rather than from 0 lets negative
            // weights compete too: -5, -2 choose deformer 1.
            if (w > pivotWeight) {
                pivotWeight = w;
                pivot = m_in.dualQuats[k];
            }
        }
        for (std::int32_t k = 0; k < n; ++k) {
            // The weight is rounded to float, divided in double, then rounded again. Dropping
            // either rounding could change the last bits of the sum, which the fast blend has to
            // match.
            float w = static_cast<float>(static_cast<float>(WeightOf(pointWeights, k)) / 100.0);
            // A dual quaternion and its negative describe the same motion. Without the flip, q and
            // -q at 50 percent each would cancel to zero and the point would get the identity
            // instead of their shared motion. A dot product of exactly 0 keeps the sign.
            if (m_in.dualQuats[k].DotReal(pivot.m_real) < 0.0f) w = -w;
            accumulator.AddScaled(w, m_in.dualQuats[k]);
            if (scale && w != 0.0f) termSize += std::fabs(static_cast<double>(w)) * (1.0 + TranslationLength(m_in.dualQuats[k]));
        }
    }
    // The sum needs no normalising because ToMatrix4 divides by its squared length, so weights
    // need not add up to 100. With no deformers the accumulator is still zero and gives the
    // identity.
    const XSI::MATH::CMatrix4 blend = accumulator.ToMatrix4();
    XSI::MATH::CVector3 p, afterStatic, afterBlend;
    afterStatic.MulByMatrix4(position, m_in.meshStatic);
    afterBlend.MulByMatrix4(afterStatic, blend);
    p.MulByMatrix4(afterBlend, m_mesh_inverse);
    if (scale) {
        *scale = 1.0 + std::max({Largest(position), Largest(p), termSize, ProductSize(position, m_in.meshStatic),
                                 ProductSize(afterStatic, blend), ProductSize(afterBlend, m_mesh_inverse)});
    }
    // The result stays in a local until it passes this test, and the scale has already been
    // written by then, even for a rejected point.
    if (!IsFinite(p)) return false;
    *out = p;
    return true;
}

std::size_t ReferenceBlend::BlendAll(const XSI::MATH::CVector3* source, XSI::MATH::CVector3* target, std::size_t count,
                                     double* scales) const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied first because target may be the same array as source; a rejected point is then
        // written back from this copy.
        const XSI::MATH::CVector3 p = source[i];
        if (!Blend(i, p, &target[i], scales ? &scales[i] : nullptr)) {
            target[i] = p;
            ++kept;
        }
    }
    return kept;
}

BlendReport ReferenceBlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count,
                                    std::vector<double>* scales) {
    BlendReport report;
    // Has to precede any blending, since Blend indexes the weights without a bounds check.
    if (!WeightsCoverPoints(in, count)) {
        report.status = BlendStatus::WeightsTooShort;
        return report;
    }
    const ReferenceBlend reference(in);
    if (!reference.MeshInvertible()) {
        report.status = BlendStatus::MeshNotInvertible;
        return report;
    }
    // Sized only after both refusals, so a refused blend leaves the caller's vector as it was.
    if (scales) scales->assign(count, 1.0);
    report.keptPoints = reference.BlendAll(positions, positions, count, scales ? scales->data() : nullptr);
    return report;
}

}  // namespace vorlane
