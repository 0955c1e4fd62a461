// The rigid motion of one deformer from its reference pose to now, as a DualQuaternion.
#pragma once
#include "core/dual_quaternion.h"
#include "host/sdk.h"

namespace vorlane {

// M = S⁻¹ · G (undo the reference pose, then apply the current transform), split into
// rotation and translation; M's scaling and shear are dropped. A singular S is used as it is,
// since the host's inversion leaves it unchanged.
DualQuaternion DeformerDualQuaternion(const XSI::MATH::CMatrix4& staticMatrix, const XSI::MATH::CMatrix4& currentMatrix);

}  // namespace vorlane
