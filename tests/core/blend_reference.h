// The straightforward dual quaternion skinning blend, kept as the yardstick the fast one must match.
#pragma once
#include <cstddef>

#include "core/blend_positions.h"

namespace blendref {

// Every point, every deformer, through DualQuaternion and the host's math types, in the order
// the blend is defined in; same inputs, results and report as vorlane::BlendPositions.
vorlane::BlendReport ReferenceBlendPositions(const vorlane::BlendInputs& in, XSI::MATH::CVector3* positions, std::size_t count);

}  // namespace blendref
