// Deformer motion: the rotation and translation of S⁻¹ · G.
#include "core/deformer_dual_quaternion.h"

namespace vorlane {

DualQuaternion DeformerDualQuaternion(const XSI::MATH::CMatrix4& staticMatrix, const XSI::MATH::CMatrix4& currentMatrix) {
    XSI::MATH::CMatrix4 staticInverse = staticMatrix;
    staticInverse.InvertInPlace();
    XSI::MATH::CMatrix4 motion;
    motion.Mul(staticInverse, currentMatrix);
    XSI::MATH::CTransformation split;
    split.SetMatrix4(motion);
    DualQuaternion dq;
    dq.SetFromRotationTranslation(split.GetRotationQuaternion(), split.GetTranslation());
    return dq;
}

}  // namespace vorlane
