// Deformer motion: the rotation and translation of S⁻¹ · G.
#include "core/deformer_dual_quaternion.h"

namespace vorlane {

DualQuaternion DeformerDualQuaternion(const XSI::MATH::CMatrix4& staticMatrix, const XSI::MATH::CMatrix4& currentMatrix,
                                      bool* invertible) {
    // Inverted in a copy, since the caller's matrix is const.
    XSI::MATH::CMatrix4 staticInverse = staticMatrix;
    const bool inverted = staticInverse.InvertInPlace();
    if (invertible) *invertible = inverted;
    if (!inverted) {
        DualQuaternion rest;
        rest.SetFromRotationTranslation(XSI::MATH::CQuaternion(1.0, 0.0, 0.0, 0.0), XSI::MATH::CVector3(0.0, 0.0, 0.0));
        return rest;
    }
    XSI::MATH::CMatrix4 motion;
    // With row vectors the left factor applies first. If S only translates by (1, 0, 0) and G by
    // (3, 0, 0), the motion is a translation by (2, 0, 0).
    motion.Mul(staticInverse, currentMatrix);
    XSI::MATH::CTransformation split;
    split.SetMatrix4(motion);
    // Only rotation and translation are taken from the split, which is where scaling drops out.
    DualQuaternion dq;
    dq.SetFromRotationTranslation(split.GetRotationQuaternion(), split.GetTranslation());
    return dq;
}

}  // namespace vorlane
