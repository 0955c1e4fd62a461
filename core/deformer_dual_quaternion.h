// The rigid motion of one deformer from its reference pose to now, as a DualQuaternion.
#pragma once
#include "core/dual_quaternion.h"
#include "host/sdk.h"

namespace vorlane {

// M = S⁻¹ · G (undo the reference pose, then apply the current transform), split into
// rotation and translation; M's scaling and shear are dropped. An S that the host refuses to
// invert (a zero scale) gives no motion at all: *invertible, when asked, tells the caller so,
// since a deformer that cannot be undone cannot be blended.
DualQuaternion DeformerDualQuaternion(const XSI::MATH::CMatrix4& staticMatrix, const XSI::MATH::CMatrix4& currentMatrix,
                                      bool* invertible = nullptr);

}  // namespace vorlane
