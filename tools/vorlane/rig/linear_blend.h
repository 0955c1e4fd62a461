// The linear blend of a binding's skinned meshes, worked out by the tool itself from one pose:
// each point moved by the weighted sum of its deformers' motions. It never flips, so where its
// points jump, the animation itself does.
#pragma once
#include <vector>
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

// Points of every envelope's mesh, in the mesh's local space at that pose (as the host gives
// them), for the node world transforms `globals` (RestGlobals or AnimatedGlobals).
std::vector<std::vector<Vec3>> LinearBlendPoints(const Model& model, const SkinBinding& binding,
                                                 const std::vector<Mat4>& globals);

}  // namespace vorlane
