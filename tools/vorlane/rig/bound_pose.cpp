/*
 * Picks the world transforms of a binding's deformers and meshes out of the per-node list, in the
 * binding's own order, which LinearBlend::Points relies on when it pairs them with its arrays by
 * index.
 */
#include "rig/bound_pose.h"

namespace vorlane {
namespace {

// An index past the end of `globals` is treated like -1.
Mat4 NodeWorld(const std::vector<Mat4>& globals, int node) {
    return node < 0 || static_cast<size_t>(node) >= globals.size() ? Mat4{} : globals[static_cast<size_t>(node)];
}

}  // namespace

BoundPose PoseOf(const Model& model, const SkinBinding& binding, const std::vector<Mat4>& globals) {
    BoundPose pose;
    pose.deformerWorlds.reserve(binding.deformers.size());
    for (const DeformerSpec& d : binding.deformers) pose.deformerWorlds.push_back(NodeWorld(globals, d.node));
    pose.meshWorlds.reserve(binding.envelopes.size());
    for (const EnvelopeSpec& env : binding.envelopes)
        pose.meshWorlds.push_back(NodeWorld(globals, model.meshes[static_cast<size_t>(env.mesh)].node));
    return pose;
}

}  // namespace vorlane
