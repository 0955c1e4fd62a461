// The straightforward dual quaternion skinning blend: the definition the fast blend is held to.
#pragma once
#include <cstddef>
#include <vector>

#include "core/blend_positions.h"

namespace vorlane {

// One point at a time, every deformer, through DualQuaternion and the host's math types, in the
// order the blend is defined in. Slow and plain on purpose: it is what "correct" means.
class ReferenceBlend {
public:
    // Inverts G_mesh once; `in` must outlive this and have passed the weights' size check.
    explicit ReferenceBlend(const BlendInputs& in);

    // Blends point `point` at position p into *out and returns true, or returns false (and
    // leaves *out alone) when the result is not finite. scale, when asked: the yardstick of
    // rounding differences, S = 1 + the largest of: the input's and the result's coordinate
    // magnitudes; Σ |w_k| · (1 + ‖t_k‖) over the point's terms (w_k the rounded weight, t_k the
    // translation of deformer k's own motion); and the size of each product with a matrix (p ·
    // S_mesh, then · B, then · G_mesh⁻¹), the largest over its coordinates of the summed
    // magnitudes of its terms.
    bool Blend(std::size_t point, const XSI::MATH::CVector3& p, XSI::MATH::CVector3* out, double* scale = nullptr) const;
    // Every point of source into target (which may be source): a point whose result is not
    // finite gets its source position. Returns how many did; scales, when given, gets each
    // point's scale.
    std::size_t BlendAll(const XSI::MATH::CVector3* source, XSI::MATH::CVector3* target, std::size_t count,
                         double* scales = nullptr) const;
    // G_mesh⁻¹ as this blend uses it, so that the fast blend inverts it no second time.
    const XSI::MATH::CMatrix4& MeshInverse() const { return m_mesh_inverse; }
    // False when the host refused to invert G_mesh: then no point may be blended.
    bool MeshInvertible() const { return m_mesh_invertible; }

private:
    double WeightOf(const double* pointWeights, std::int32_t k) const;

    const BlendInputs& m_in;
    XSI::MATH::CMatrix4 m_mesh_inverse;
    bool m_mesh_invertible = false;
};

// Every point through ReferenceBlend, with the same checks and report as BlendPositions;
// scales, when given, gets each point's scale.
BlendReport ReferenceBlendPositions(const BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count,
                                    std::vector<double>* scales = nullptr);

}  // namespace vorlane
