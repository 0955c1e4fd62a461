// Deformer motion: the rotation and translation of S⁻¹ · G.
#include "core/deformer_dual_quaternion.h"

namespace vorlane {

DualQuaternion DeformerDualQuaternion(const XSI::CMatrix4& staticMatrix, const XSI::CMatrix4& currentMatrix) {
    XSI::CMatrix4 staticInverse = staticMatrix;
    staticInverse.InvertInPlace();
    XSI::CMatrix4 motion;
    motion.Mul(staticInverse, currentMatrix);
    XSI::CTransformation split;
    split.SetMatrix4(motion);
    DualQuaternion dq;
    dq.SetFromRotationTranslation(split.GetRotationQuaternion(), split.GetTranslation());
    return dq;
}

}  // namespace vorlane
