// One pose of a bound model as the host is keyed with it and the checks over a run read it:
// the world transform of each deformer and of each skinned mesh, not of every node.
#pragma once
#include <vector>
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

struct BoundPose {
    std::vector<Mat4> deformerWorlds;  // in SkinBinding::deformers order
    std::vector<Mat4> meshWorlds;      // in SkinBinding::envelopes order: the mesh's local points to world space
};

// The pose of `binding`'s deformers and meshes where the model's nodes have the world
// transforms `globals` (RestGlobals or AnimatedGlobals); a deformer or mesh on no node stays put.
BoundPose PoseOf(const Model& model, const SkinBinding& binding, const std::vector<Mat4>& globals);

}  // namespace vorlane
