// SkinBinding: what the host scene needs for a model's skinned meshes, worked out without the
// host: the deformers with their reference poses and, per mesh, the envelope weights in percent.
#pragma once
#include <string>
#include <vector>
#include "rig/model.h"

namespace vorlane {

struct DeformerSpec {
    std::string name;
    int node = -1;  // the node whose world transform drives it; -1: the scene root (fixed)
    Mat4 bindWorld; // its reference pose: the bone's world transform at bind time
};

struct EnvelopeSpec {
    int mesh = 0;                // index into Model::meshes
    Mat4 meshStatic;             // the mesh's reference pose: its node's rest world transform
    std::vector<int> deformers;  // indices into SkinBinding::deformers, in the mesh's bone order
    std::vector<double> weights; // point after point, deformers.size() percentages summing to 100
    int unweightedPoints = 0;    // points with no weight in the source, bound to the mesh itself
    int maxInfluences = 0;       // the largest number of bones with a weight on one point
};

struct SkinBinding {
    std::vector<Mat4> restGlobals;  // every node's rest world transform, worked out once per model
    std::vector<DeformerSpec> deformers;
    std::vector<EnvelopeSpec> envelopes;  // one per skinned mesh, in the model's mesh order
};

// Throws ToolError when the model has no skinned mesh, a skinned mesh has a point that is not
// finite, a bone names no node, a weight refers to
// a bone or point that does not exist or is negative or not finite, or a bind matrix is not
// finite or cannot be inverted.
SkinBinding BindSkins(const Model& model);

}  // namespace vorlane
